/*
 * Shows a centred, wrapping message in a window that its unique_ptr owner ends by destroying it.
 */
#include "transfer/screens/elements/wait_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/dialog_window.h"

namespace hxr::transfer {

std::unique_ptr<WaitWindow> WaitWindow::Open(QWidget* owner, const QString& text) {
    auto window = std::make_unique<WaitWindow>(owner, text);
    window->show();
    // show() alone leaves painting to the event loop, which a blocking step would not run.
    window->repaint();
    return window;
}

// These hints give a title bar without a close button, in keeping with reject() doing nothing.
WaitWindow::WaitWindow(QWidget* owner, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      text_(new QLabel(this)) {
    SetUpDialogWindow(*this, kDialogId, ApplicationTitle(), false);

    SetControlId(text_, kTextId);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(text_);
    SetText(text);
    resize(300, 100);
}

// Keeps the accessible name equal to the words shown.
void WaitWindow::SetText(const QString& text) {
    text_->setText(text);
    text_->setAccessibleName(text);
}

QString WaitWindow::WaitText() const {
    return text_->text();
}

}  // namespace hxr::transfer
