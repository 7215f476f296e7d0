// The manual screen's answers to its controller: the connection made, each finished request
// (which feeds the queues), the communication state and the end of the communication.
#include <QDir>
#include <QFileInfo>

#include "transfer/core/message_box_service.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/model/send_folder_dialog_model.h"
#include "transfer/screens/model/transfer_doc.h"

namespace hxr::transfer {
namespace {

// Failures after which the link is still usable.
bool IsRetryFailure(int code) {
    // -311 is left out on purpose of the range: with it, as with any other code, OnExecuted does
    // not turn the controls back on.
    return code == -306 || code == -307 || code == -308 || code == -309 || code == -310 ||
           code == -312;
}

// Failures after which what the terminal did answer is shown (-307 ... -310).
bool IsPartialFailure(int code) {
    // Narrower than the retry set: -306 and -312 keep the link usable but bring no listing.
    return code <= -307 && code >= -310;
}

}  // namespace

void CManualTransferModel::OnConnected(int result) {
    // A failed connection starts neither the watch nor a listing; the pictures and buttons follow
    // from OnCommState.
    if (result != 0) return;
    controller().StartConnectionWatch();
    RunList(false);
    emit changed();
}

void CManualTransferModel::OnCommState(int value) {
    {
        // Guards the state together with the open dialog's pointer. The block ends before changed
        // is emitted, because std::mutex is not recursive and a slot that locked it again would
        // deadlock.
        std::lock_guard hold(lock_);
        switch (value) {
            case kCommValueIdle:
                state_art_ = kStateArtIdle;
                disconnect_visible_ = false;
                connect_enabled_ = true;
                destination_enabled_ = true;
                term_list_enabled_ = false;
                break;
            case kCommValueHandle:
                state_art_ = kStateArtConnecting;
                break;
            case kCommValueStopping:
                state_art_ = kStateArtDisconnecting;
                // The dialog finishes as cancelled inside this call, so its Finished signal goes
                // out while lock_ is held; a directly connected slot must not take lock_.
                if (open_dialog_ != nullptr) open_dialog_->OnMessage(kMsgCloseSendFolderDialog);
                break;
            case kCommValueListening:
                // last_state_ still holds the previous value here. Listening after any state but
                // the handle one or the initial -1 keeps the picture already shown.
                if (last_state_ == -1 || last_state_ == kCommValueHandle) {
                    state_art_ = kStateArtListening;
                }
                break;
            default:
                break;
        }
        // Applies to values the switch ignores too, so Disconnect shows from the first sign of
        // activity until idle comes.
        if (value != kCommValueIdle) {
            disconnect_visible_ = true;
            destination_enabled_ = false;
        }
        // Both ends count: 257 and 515 show the communicating picture. Standing after the switch,
        // it overrides a picture chosen there.
        if (value >= 257 && value <= 515) state_art_ = kStateArtCommunicating;
        last_state_ = value;
    }
    emit changed();
}

void CManualTransferModel::OnCommEnded() {
    ClearQueues();
    ResetTerminalList();
    SetTransferControls(false);
    emit changed();
}

void CManualTransferModel::OnExecuted(CFileTransThread* worker, int /*result*/) {
    if (!controller().HasWorkers() || worker == nullptr) {
        SetTransferControls(true);
        emit changed();
        return;
    }
    const bool confirm = doc_.data().manual.confirm_delete == 1;
    for (const CFileCmd& cmd : worker->Commands()) {
        if (cmd.success == 1) {
            switch (cmd.kind) {
                case kCmdSend:
                    // The queue holds only files still waiting, so empty means the last one went
                    // out. The listing then requested turns the controls back on when its reply
                    // arrives.
                    if (sends_.empty()) {
                        RunList(false);
                    } else {
                        StartNextSend();
                    }
                    break;
                case kCmdReceive: {
                    // Must be read before StartNextReceive, which puts another transfer in flight.
                    const QFileInfo got(in_flight_.pc);
                    // Only a file that landed directly in the shown folder gets a row, and one
                    // that replaced a listed file gets no second row.
                    if (QDir(got.absolutePath()) == QDir(pc_folder_) && got.isFile() &&
                        !pc_files_.contains(got.fileName())) {
                        pc_files_.append(got.fileName());
                        SortIgnoringCase(pc_files_);
                        // The selection is kept as row numbers, which the insertion and sort may
                        // have shifted.
                        pc_selected_.clear();
                    }
                    if (receives_.empty()) {
                        SetTransferControls(true);
                    } else {
                        StartNextReceive();
                    }
                    break;
                }
                case kCmdRename:
                    RunList(false);
                    break;
                case kCmdDelete:
                    if (deletes_.empty()) {
                        // The notice waits for the listing reply, so the list no longer shows the
                        // deleted files when the box opens.
                        if (confirm) show_deleted_notice_ = true;
                        RunList(false);
                    } else {
                        StartNextDelete();
                    }
                    break;
                case kCmdList:
                    SetTerminalEntries(worker->FoundEntries());
                    SetTransferControls(true);
                    if (show_deleted_notice_) {
                        // Cleared before the box opens, so a reply handled meanwhile cannot show
                        // it twice.
                        show_deleted_notice_ = false;
                        MessageBoxService(Text(kTextDeleted), kMbOk, kIdOk);
                    }
                    if (navigating_) {
                        // Row 0 is the parent item, which exists even in an empty folder.
                        term_selected_ = {0};
                        emit focusList(static_cast<int>(ManualList::kTerminal));
                    }
                    break;
                default:
                    break;
            }
            continue;
        }
        const int code = cmd.error_code;
        if (IsRetryFailure(code) && Connected() && !disconnect_requested_) {
            SetTransferControls(true);
        }
        // One failure drops all waiting work: -308 on a send turns the controls on, empties the
        // queues and lists the folder again, while -306 stops after the queues.
        ClearQueues();
        show_deleted_notice_ = false;
        if (IsPartialFailure(code)) {
            if (cmd.kind == kCmdList) {
                SetTerminalEntries(worker->FoundEntries());
            } else {
                RunList(false);
            }
        }
    }
    emit changed();
}

}  // namespace hxr::transfer
