/*
 * Edits a copy of on/off options that live in three settings sections. Load reads them through
 * Setting, Click changes only the copy and sets the changed mark, and Save writes the copy back
 * through the same mapping, so a dialog left without Save alters nothing.
 */
#include "transfer/screens/model/detail_dialog_model.h"

#include "transfer/screens/model/transfer_doc.h"

namespace hxr::transfer {
namespace {

// Where each option lives in the settings.
int& Setting(CParamData& d, int option) {
    switch (option) {
        case CDetailDialogModel::kAdjustTime:
            return d.system_param.adjust_time;
        case CDetailDialogModel::kPopupCommState:
            return d.system_param.popup_comm_state;
        case CDetailDialogModel::kPrevMultiInst:
            return d.system_param.prev_multi_inst;
        case CDetailDialogModel::kMinimizeStart:
            return d.system_param.minimize_start;
        case CDetailDialogModel::kTaskTrayIcon:
            return d.system_param.task_tray_icon;
        case CDetailDialogModel::kConfirmDelete:
            return d.manual.confirm_delete;
        case CDetailDialogModel::kDisableCloseOnListening:
            return d.listen.disable_close_on_listening;
        case CDetailDialogModel::kAutoExitOnListening:
        // Shares the default so that a reference is returned for whatever number comes in; the
        // loops here pass only 0 to kOptionCount - 1.
        default:
            return d.listen.auto_exit_on_listening;
    }
}

}  // namespace

CDetailDialogModel::CDetailDialogModel(CHxrTransferDoc& doc) : doc_(doc) {
    Load();
}

void CDetailDialogModel::Load() {
    for (int i = 0; i < kOptionCount; ++i) {
        values_[static_cast<size_t>(i)] = Setting(doc_.data(), i) == 1;
    }
    changed_ = false;
}

bool CDetailDialogModel::Value(int option) const {
    // The range tests come first, so an option outside the array reads as off without being
    // indexed.
    return option >= 0 && option < kOptionCount && values_[static_cast<size_t>(option)];
}

void CDetailDialogModel::Click(int option, bool on) {
    if (option < 0 || option >= kOptionCount) return;
    values_[static_cast<size_t>(option)] = on;
    changed_ = true;
}

bool CDetailDialogModel::Save() {
    if (!changed_) return true;
    for (int i = 0; i < kOptionCount; ++i) {
        // Every option is written, not just those clicked, so a stored value other than 0 or 1
        // becomes 0.
        Setting(doc_.data(), i) = values_[static_cast<size_t>(i)] ? 1 : 0;
    }
    bool ok = true;
    for (const char* section :
         {CSystemParam::kSection, CManualCommParam::kSection, CListenCommParam::kSection}) {
        // SaveSection stands left of && so that one failed section does not keep the later ones
        // from being written.
        ok = doc_.SaveSection(section).ok() && ok;
    }
    return ok;
}

}  // namespace hxr::transfer
