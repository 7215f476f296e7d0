#include "transfer/screens/elements/help_box.h"

#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"

namespace hxr::transfer {

HelpBox::HelpBox(QWidget* parent) : QPlainTextEdit(parent) {
    SetControlId(this, kControlId);
    setReadOnly(true);
    setFrameStyle(QFrame::NoFrame);
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, FromColorRef(kWhite));
        p.setColor(group, QPalette::Text, FromColorRef(kBlack));
    }
    setPalette(p);
    setBackgroundVisible(false);
}

}  // namespace hxr::transfer
