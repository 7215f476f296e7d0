#include "transfer/screens/elements/transfer_error_notice.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"

namespace hxr::transfer {

TransferErrorNotice* TransferErrorNotice::Open(QWidget* owner, const QString& text) {
    auto* notice = new TransferErrorNotice(owner, text);  // freed by WA_DeleteOnClose
    notice->show();
    return notice;
}

TransferErrorNotice::TransferErrorNotice(QWidget* owner, const QString& text)
    : QDialog(owner), text_(new QPlainTextEdit(this)) {
    SetControlId(this, kDialogId, ApplicationTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(ApplicationTitle());
    QPalette p = palette();
    p.setColor(QPalette::Window, FromColorRef(kScreenBackground));
    setPalette(p);
    setAutoFillBackground(true);

    SetControlId(text_, kTextId, ApplicationTitle());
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
