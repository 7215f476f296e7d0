/*
 * Keeps the screen's working copy of the listen settings and turns its buttons into checks, saves,
 * starts and stops. A load copies the listen block into the fields, edits mark the document
 * modified, and a collect writes the fields back before a save. The list, both folders and the
 * same-file choice live in part_, whose change signal is passed on as this model's own. State
 * reports choose the picture and the Start or Stop button, and the end of a communication may
 * close the application.
 */
#include "transfer/screens/model/listen_screen_model.h"

#include <algorithm>
#include <utility>

#include "transfer/core/comm_log.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/name_checks.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextSaveChanges = 7001;
constexpr int kTextDeleteSettings = 7021;
constexpr int kTextTopPressed = 9057;

constexpr int kStateIdle = 0;
constexpr int kStateConnecting = 1;
constexpr int kStateDisconnecting = 2;
constexpr int kStateListen = 0x41;
// Both ends belong to the range: 257 and 515 count as communicating, 256 and 516 do not.
constexpr int kFirstCommunicatingState = 257;
constexpr int kLastCommunicatingState = 515;

}  // namespace

CListenCommModel::CListenCommModel(CHxrTransferDoc& doc, CHxrTransferView& view)
    : CListenScreenModel(doc, view),
      doc_(doc),
      view_(view),
      part_(doc, view, [&doc]() -> const std::vector<TransDestination>& {
          // The part gets a callback instead of a copy, so each call sees the block's list as it
          // stands then.
          return doc.data().listen.destinations;
      }) {
    connect(&part_, &CDestinationPartModel::changed, this, &CListenCommModel::changed);
    LoadFromSettings();
}

CListenCommModel::~CListenCommModel() = default;

void CListenCommModel::Modified() {
    doc_.SetModified(true);
    emit changed();
}

ListenFields CListenCommModel::fields() const {
    const DestinationFields& part = part_.fields();
    return {auto_startup_, modem_mode_enable_,      auto_exit_,           part.recv_dir,
            part.send_dir, part.exist_sub_recv_dir, part.same_file_policy};
}

void CListenCommModel::LoadFromSettings() {
    const CListenCommParam& block = doc_.data().listen;
    // Only a stored 1 counts as on; a 2, for example, is shown as off, and the next collect stores
    // it as 0.
    auto_startup_ = block.auto_startup == 1;
    modem_mode_enable_ = block.modem_mode_enable == 1;
    auto_exit_ = block.auto_exit_on_listening == 1;
    part_.Load(block);
    doc_.SetModified(false);
    emit changed();
}

void CListenCommModel::ReloadDestinations() {
    part_.ReloadRows();
}

bool CListenCommModel::Validate() {
    return part_.Validate();
}

// auto_exit_ is not written back: no control here changes it, so the block keeps its stored value.
void CListenCommModel::CollectIntoSettings() {
    CListenCommParam& block = doc_.data().listen;
    part_.Collect(block);
    block.auto_startup = auto_startup_ ? 1 : 0;
    block.modem_mode_enable = modem_mode_enable_ ? 1 : 0;
}

bool CListenCommModel::Save() {
    if (!Validate()) return false;
    CollectIntoSettings();
    // A failed write leaves the new values in the block but keeps the modified flag, so the next
    // Start or Top asks again.
    if (!doc_.Save().ok()) return false;
    doc_.SetModified(false);
    return true;
}

void CListenCommModel::Start() {
    if (!StartListening()) {
        // Nothing started: no state message will come to end the request.
        start_requested_ = false;
        start_enabled_ = true;
    } else {
        // Stays disabled until an idle report in OnCommState or a failed start enables it again.
        start_enabled_ = false;
    }
    emit changed();
}

void CListenCommModel::SetAutoStartup(bool on) {
    auto_startup_ = on;
    Modified();
}

void CListenCommModel::SetModemModeEnable(bool on) {
    modem_mode_enable_ = on;
    Modified();
}

void CListenCommModel::SetRecvDir(const QString& folder) {
    part_.SetRecvDir(folder);
}

void CListenCommModel::SetSendDir(const QString& folder) {
    part_.SetSendDir(folder);
}

void CListenCommModel::SetExistSubRecvDir(bool on) {
    part_.SetExistSubRecvDir(on);
}

void CListenCommModel::SetSameFilePolicy(int policy) {
    part_.SetSameFilePolicy(policy);
}

bool CListenCommModel::ModemBoxShown() const {
    return doc_.data().listen.modem_mode == 1;
}

void CListenCommModel::OnStartButton() {
    if (!Validate()) return;
    if (doc_.IsModified()) {
        if (MessageBoxService(Text(kTextSaveChanges), kMbYesNo, kIdYes) != kIdYes) return;
        if (!Save()) return;
    }
    // Set before the call, so that a state reported during the start can clear it; until then Top
    // is ignored.
    start_requested_ = true;
    Start();
}

void CListenCommModel::OnStopButton() {
    StopListening();
}

void CListenCommModel::OnSaveButton() {
    if (view_.ConfirmLeaveComm() == 1) (void)Save();
}

void CListenCommModel::OnDeleteButton() {
    if (view_.ConfirmLeaveComm() != 1) return;
    if (MessageBoxService(Text(kTextDeleteSettings), kMbYesNo, kIdNo) != kIdYes) return;
    // Defaults of every listening value; the registered units stay, none selected, and so does
    // ModemMode (whether modems are fitted at all, not a choice on this screen).
    CListenCommParam& block = doc_.data().listen;
    const QString folder = doc_.data().options().program_folder;
    block.enabled = 0;
    block.auto_startup = 0;
    block.modem_mode_enable = 0;
    block.auto_exit_on_listening = 0;
    block.disable_close_on_listening = 0;
    // Unlike the other switches reset here, this one goes back to 1.
    block.socket_server_mode = 1;
    block.recv_dir = folder;
    block.send_dir = folder;
    block.exist_sub_recv_dir = 0;
    block.same_file_policy = 0;
    for (TransDestination& d : block.destinations) d.selected = 0;
    (void)doc_.SaveSection(CListenCommParam::kSection);
    doc_.SetModified(false);
    // Besides showing the defaults, this brings auto_exit_ to 0, for which there is no setter.
    LoadFromSettings();
}

void CListenCommModel::OnTopButton() {
    if (start_requested_) return;
    if (doc_.IsModified()) {
        const int answer = MessageBoxService(Text(kTextSaveChanges), kMbYesNoCancel, kIdYes);
        if (answer == kIdCancel) return;
        // Yes goes on only if leaving is confirmed and the save succeeds; No skips both and goes
        // on without saving.
        if (answer == kIdYes && (view_.ConfirmLeaveComm() != 1 || !Save())) return;
    }
    doc_.SetModified(false);
    Top();
    LogWrite(kLogDetail, 0, Text(kTextTopPressed));
}

void CListenCommModel::OnCommState(int value) {
    // Any report ends the start request, including one that leaves the picture alone.
    start_requested_ = false;
    switch (value) {
        case kStateIdle:
            state_art_ = kArtIdle;
            view_.SetCloseLock(false);
            start_shown_ = true;
            // Idle is the only state that brings Start back; the others hide it or leave it as it
            // was.
            start_enabled_ = true;
            break;
        case kStateConnecting:
            state_art_ = kArtConnecting;
            start_shown_ = false;
            break;
        case kStateDisconnecting:
            // The close lock stays until the workers are gone (the base below): closing while
            // they end would have to ask whether to cut a communication that is already ending.
            state_art_ = kArtDisconnecting;
            start_shown_ = false;
            break;
        case kStateListen:
            // Only the first listening report of a start is shown (and remembered).
            if (last_state_ != -1 && last_state_ != kStateConnecting) {
                CListenScreenModel::OnCommState(value);
                emit changed();
                return;
            }
            state_art_ = kArtListening;
            start_shown_ = false;
            break;
        default:
            // A value outside the range, such as 600, still hides Start but keeps the previous
            // picture.
            start_shown_ = false;
            if (value >= kFirstCommunicatingState && value <= kLastCommunicatingState) {
                state_art_ = kArtCommunicating;
            }
            break;
    }
    last_state_ = value;
    CListenScreenModel::OnCommState(value);
    emit changed();
}

void CListenCommModel::OnCommunicationEnded() {
    if (!auto_exit_) return;
    const auto& running = controller().destinations();
    // Counts the units the controller runs with, not the check marks on screen, which may have
    // been edited since.
    const auto selected = std::count_if(running.begin(), running.end(),
                                        [](const TransDestination& d) { return d.selected == 1; });
    if (selected != 1 || IsClosingAfterComm() || view_.Stopping()) return;
    // Without a window (the service's instance) the frame counts as disabled: it keeps listening.
    if (IsServiceMode()) return;
    // With no callback set, the window counts as enabled.
    if (window_enabled_ && !window_enabled_()) return;
    if (doc_.PopupCount() != 0) return;
    // Set before the stop, so that another end reported meanwhile returns at the check above.
    SetClosingAfterComm(true);
    if (view_.GetCommMode() == kCommListening) StopListening();
    // Drops unsaved edits and clears the modified flag before the close is posted.
    LoadFromSettings();
    view_.face().PostClose();
}

}  // namespace hxr::transfer
