#include "transfer/screens/elements/dialog_window.h"

#include <QDialog>
#include <QPalette>

#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"

namespace hxr::transfer {

void SetUpDialogWindow(QDialog& dialog, int dialog_id, const QString& caption, bool modal) {
    SetControlId(&dialog, dialog_id, caption);
    dialog.setWindowTitle(caption);
    dialog.setModal(modal);
    QPalette p = dialog.palette();
    p.setColor(QPalette::Window, FromColorRef(kScreenBackground));
    dialog.setPalette(p);
    dialog.setAutoFillBackground(true);
}

}  // namespace hxr::transfer
