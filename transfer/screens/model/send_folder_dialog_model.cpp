/*
 * Decides how the dialog ends: a passing name or a cancel finishes it through Finish, and a
 * finished dialog ignores further calls.
 */
#include "transfer/screens/model/send_folder_dialog_model.h"

#include "transfer/core/name_checks.h"

namespace hxr::transfer {

CSelectDirDlgModel::CSelectDirDlgModel(QObject* parent) : QObject(parent) {}

void CSelectDirDlgModel::SetText(const QString& text) {
    text_ = text;
}

bool CSelectDirDlgModel::Send() {
    if (result_ != kOpen) return true;
    const SendFolderName name = NormalizeSendFolderName(text_);
    if (!PassOrShow(name.error)) return false;
    folder_ = name.folder;
    Finish(kSend);
    return true;
}

void CSelectDirDlgModel::Cancel() {
    if (result_ == kOpen) Finish(kCancel);
}

void CSelectDirDlgModel::OnMessage(int message) {
    if (message == kMsgCloseSendFolderDialog) Cancel();
}

void CSelectDirDlgModel::Finish(int result) {
    // Stored before the signal, so a slot that calls Cancel or Send again finds the dialog
    // finished.
    result_ = result;
    emit Finished(result);
}

}  // namespace hxr::transfer
