/*
 * Asks for a folder name and lets the model decide how the dialog ends. Typing and both buttons go
 * straight to the model's slots; the window closes when the model signals that it has finished.
 * Run then takes its answer from the model and not from the dialog's own result code.
 */
#include "transfer/screens/dialogs/send_folder_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/dialog_window.h"

namespace hxr::transfer {

CSelectDirDlg::CSelectDirDlg(CSelectDirDlgModel& model, QWidget* owner)
    : QDialog(owner), model_(model), folder_(new QLineEdit(this)) {
    const QString caption = TextId("D183.0");
    SetUpDialogWindow(*this, kDialogId, caption);

    auto* label = new QLabel(TextId("D183.1119"), this);
    label->setBuddy(folder_);
    SetControlId(folder_, kFolderEditId, label->text());
    // Filled before textChanged is connected, so showing the model's text does not send it back as
    // an edit.
    folder_->setText(model.text());

    auto* send = new QPushButton(TextId("D183.1"), this);
    SetControlId(send, 1, send->text());
    send->setDefault(true);
    auto* cancel = new QPushButton(TextId("D183.2"), this);
    SetControlId(cancel, 2, cancel->text());

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(folder_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(360, sizeHint().height());

    connect(folder_, &QLineEdit::textChanged, &model_, &CSelectDirDlgModel::SetText);
    connect(send, &QPushButton::clicked, &model_, &CSelectDirDlgModel::Send);
    connect(cancel, &QPushButton::clicked, &model_, &CSelectDirDlgModel::Cancel);
    // The buttons do not close the window themselves. This connection does, turning the model's
    // result into Qt's, so without it a click would leave the dialog open.
    connect(&model_, &CSelectDirDlgModel::Finished, this, [this](int result) {
        done(result == CSelectDirDlgModel::kSend ? Accepted : Rejected);
    });
}

void CSelectDirDlg::reject() {
    // Escape and the title bar's close cancel through the model, so that it knows the result.
    if (model_.result() == CSelectDirDlgModel::kOpen) {
        model_.Cancel();
        // Nothing is closed here; the Finished handler ends the dialog through done(). Once the
        // result is no longer open, a later call goes to the base class below.
        return;
    }
    QDialog::reject();
}

int QtSendFolderDialogRunner::Run(CSelectDirDlgModel& model) {
    CSelectDirDlg dialog(model, owner_);
    // A model that is already finished is not shown, because the window waits for a Finished
    // signal that has already gone by.
    if (model.result() == CSelectDirDlgModel::kOpen) dialog.exec();
    // Any result other than send counts as cancel, even one that is still open after the loop
    // ended.
    return model.result() == CSelectDirDlgModel::kSend ? CSelectDirDlgModel::kSend
                                                       : CSelectDirDlgModel::kCancel;
}

}  // namespace hxr::transfer
