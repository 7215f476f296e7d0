/*
 * Shows an error text in a modeless window that owns itself: Open returns at once, and closing the
 * window deletes it.
 */
#include "transfer/screens/elements/transfer_error_notice.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/dialog_window.h"

namespace hxr::transfer {

TransferErrorNotice* TransferErrorNotice::Open(QWidget* owner, const QString& text) {
    auto* notice = new TransferErrorNotice(owner, text);  // freed by WA_DeleteOnClose
    notice->show();
    // The pointer is valid only until the window closes, so a caller that keeps it must guard it,
    // for instance with a QPointer.
    return notice;
}

TransferErrorNotice::TransferErrorNotice(QWidget* owner, const QString& text)
    : QDialog(owner), text_(new QPlainTextEdit(this)) {
    SetUpDialogWindow(*this, kDialogId, ApplicationTitle(), false);
    setAttribute(Qt::WA_DeleteOnClose);

    SetControlId(text_, kTextId, ApplicationTitle());
    // Read-only, yet the text can still be selected and copied.
    text_->setReadOnly(true);
    text_->setPlainText(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(text_);
    resize(380, 180);
}

QString TransferErrorNotice::NoticeText() const {
    return text_->toPlainText();
}

}  // namespace hxr::transfer
