/*
 * Runs the screen of one automatic setting. The pages load from the setting's block in the
 * document, are checked in tab order and collect back into that block before the file is written.
 * Save and delete therefore read the listener wish before they change the block and hand it to
 * ApplyRule afterwards. A connect test goes through the base class's StartRun, which calls back
 * into Validate and Save here; worker states then arrive in OnCommState, and OnRunEnded may start
 * the next run.
 */
#include "transfer/screens/model/auto_screen_model.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "platform/msg_api.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/auto_commands_model.h"
#include "transfer/screens/model/auto_destinations_model.h"
#include "transfer/screens/model/auto_schedule_model.h"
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
constexpr int kFirstCommunicatingState = 257;
constexpr int kLastCommunicatingState = 515;
// States a worker reports while it talks to its terminal.
constexpr int kCommunicatingStates[] = {0x11, 0x21, 0x101, 0x201, 1011};

// Serves what is pending and then blocks the thread, so messages arriving during the sleep wait.
// OnRunEnded passes 1 to 100, so the cast never sees a negative number.
void ServeAndSleep(int ms) {
    QCoreApplication::processEvents();
    plat::msg::PumpPending();
    QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace

CAutoCommModel::CAutoCommModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index)
    : CAutoScreenModel(doc, view, index),
      doc_(doc),
      view_(view),
      schedule_(std::make_unique<CAutoScheduleModel>(doc, view, index)),
      destinations_(std::make_unique<CAutoSetCommModel>(doc, view, index)),
      commands_(std::make_unique<CAutoSelFileModel>(doc, view, index)),
      waiter_(ServeAndSleep) {
    LoadSetting();
}

CAutoCommModel::~CAutoCommModel() = default;

CAutoCommParam& CAutoCommModel::setting() {
    return doc_.data().auto_comm[static_cast<size_t>(index())];
}

IAutoPageModel& CAutoCommModel::Page(int tab) {
    switch (tab) {
        case kDestinationsTab:
            return *destinations_;
        case kCommandsTab:
            return *commands_;
        default:
            return *schedule_;
    }
}

void CAutoCommModel::LoadSetting() {
    CAutoCommParam& block = setting();
    block.exist_sub_send_dir = block.saved_exist_sub_send_dir;
    block.exist_sub_recv_dir = block.saved_exist_sub_recv_dir;
    for (int tab = 0; tab < kTabCount; ++tab) Page(tab).Load(block);
    tab_ = kScheduleTab;
    // Cleared after the pages have loaded, so filling them does not count as a user's change.
    doc_.SetModified(false);
    emit changed();
}

bool CAutoCommModel::Validate() {
    if (IsServiceMode()) return true;
    for (int tab = 0; tab < kTabCount; ++tab) {
        if (!Page(tab).Validate()) return false;
    }
    return true;
}

void CAutoCommModel::Collect() {
    CAutoCommParam& block = setting();
    for (int tab = 0; tab < kTabCount; ++tab) Page(tab).Collect(block);
}

ListenerWish CAutoCommModel::StoredWish() {
    const CAutoCommParam& block = setting();
    return {block.remote_start == 1, block.listen_port};
}

void CAutoCommModel::ApplyRule(ListenerWish before) {
    ApplyListenerRule(view_.remote_link(), kRemoteControlKind, index(), before, StoredWish());
}

bool CAutoCommModel::Save() {
    if (!Validate()) return false;
    // Must be read before Collect, which overwrites the block that StoredWish reads; afterwards
    // the old and new wish would be equal.
    const ListenerWish before = StoredWish();
    Collect();
    if (!doc_.Save().ok()) return false;
    doc_.SetModified(false);
    // Reached only when the file was written, so the listener does not follow settings that failed
    // to save.
    ApplyRule(before);
    return true;
}

void CAutoCommModel::BuildRun() {
    controller().Fill();
}

void CAutoCommModel::ReloadDestinations() {
    destinations_->ReloadDestinations();
}

void CAutoCommModel::SelectTab(int tab) {
    if (tab < 0 || tab >= kTabCount || tab == tab_) return;
    tab_ = tab;
    emit changed();
}

bool CAutoCommModel::TestModeShown() const {
    return doc_.data().test_mode == 1;
}

void CAutoCommModel::SetTestRepeat(bool on) {
    test_repeat_ = on;
    emit changed();
}

void CAutoCommModel::SetTestInterval(int ms) {
    test_interval_ = std::max(ms, 0);
}

void CAutoCommModel::OnConnectButton() {
    // StartRun: the checks, the save question, BuildRun and StartConnect with auto-execute.
    if (!StartRun()) return;
    // The button stays disabled until OnCommState gets the idle state.
    connect_enabled_ = false;
    emit changed();
}

void CAutoCommModel::OnCutButton() {
    controller().CancelAll();
}

void CAutoCommModel::OnSaveButton() {
    if (view_.ConfirmLeaveComm() == 1) (void)Save();
}

void CAutoCommModel::OnDeleteButton() {
    if (view_.ConfirmLeaveComm() != 1) return;
    if (MessageBoxService(Text(kTextDeleteSettings), kMbYesNo, kIdNo) != kIdYes) return;
    const ListenerWish before = StoredWish();
    doc_.data().ResetAuto(index(), NowSeconds());
    // The reset flags are the stored ones from now on, written or not.
    setting().RememberSubfolders();
    (void)doc_.SaveSection(setting().Section());
    doc_.SetModified(false);
    // LoadSetting copies the saved subfolder flags over the live ones, so RememberSubfolders has
    // to come first, or the flags from before the reset would return.
    LoadSetting();
    ApplyRule(before);
}

void CAutoCommModel::OnTopButton() {
    if (view_.ConfirmLeaveComm() != 1) return;
    if (doc_.IsModified()) {
        const int answer = MessageBoxService(Text(kTextSaveChanges), kMbYesNoCancel, kIdYes);
        if (answer == kIdCancel) return;
        if (answer == kIdYes && !Save()) return;
        // No: what was not saved must not linger in memory for another screen's save-all.
        if (answer == kIdNo) LoadSetting();
    }
    doc_.SetModified(false);
    view_.scheduler().ComputeNextRun(index());
    Top();
    LogWrite(kLogDetail, 0, Text(kTextTopPressed));
}

void CAutoCommModel::OnCommState(int value) {
    switch (value) {
        case kStateIdle:
            state_art_ = kArtIdle;
            break;
        case kStateConnecting:
            state_art_ = kArtConnecting;
            break;
        case kStateDisconnecting:
            state_art_ = kArtDisconnecting;
            break;
        case kStateListen:
            // State 0x41 shows as listening only as the first state or straight after connecting:
            // 1 then 0x41 gives the listening picture, 0x11 then 0x41 keeps the communicating one.
            if (last_state_ == -1 || last_state_ == kStateConnecting) state_art_ = kArtListening;
            break;
        default:
            if (std::find(std::begin(kCommunicatingStates), std::end(kCommunicatingStates),
                          value) != std::end(kCommunicatingStates)) {
                state_art_ = kArtCommunicating;
            }
            break;
    }
    if (value == kStateIdle) {
        connect_shown_ = true;
        connect_enabled_ = true;
    } else {
        connect_shown_ = false;
        // Catches numbers the list lacks: 300 leaves the switch with the old picture and gets the
        // communicating one here. A number outside both, such as 600, keeps the old picture but
        // still hides the connect button.
        if (value >= kFirstCommunicatingState && value <= kLastCommunicatingState) {
            state_art_ = kArtCommunicating;
        }
    }
    // Set last, because the listen case above needs the previous state.
    last_state_ = value;
    emit changed();
}

void CAutoCommModel::OnRunEnded() {
    if (!TestModeShown() || !test_repeat_) return;
    // An interval of 250 waits 100 ms, 40 waits 40 ms, and 0 restarts without calling the waiter.
    const int n = test_interval_;
    if (n != 0) waiter_(std::min(n, kMaxRepeatWaitMs));
    // The repeat takes the full button path, so the checks and the save question apply again, and
    // a failure or a No ends the repetition.
    OnConnectButton();
}

}  // namespace hxr::transfer
