/*
 * Handles the launcher's buttons and the other ways into the two automatic settings and the log
 * view. Most actions ask the view whether communication may be left, switch the screen and then
 * log, so a refused action leaves no log entry. The other ways in also need the launcher to be
 * open, and they answer whether the screen was shown. The status line follows the view's
 * communication mode when RefreshStatus is called.
 */
#include "transfer/screens/model/launcher_model.h"

#include "transfer/core/comm_log.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextListening = 6006;
constexpr int kTextNotListening = 6007;
constexpr int kTextListenPressed = 9044;
constexpr int kTextSystemSettingsPressed = 9047;
constexpr int kTextManualPressed = 9049;
constexpr int kTextExitPressed = 9050;
constexpr int kTextAutoSetting1Shown = 63014;  // %1 the way
constexpr int kTextAutoSetting2Shown = 63015;
constexpr int kTextLogViewShown = 63016;
constexpr int kTextWayLauncherMenu = 63017;  // then shortcut, tray menu, command line, handover
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLightGreen = 0x90FF90;

void LogPressed(int text) {
    LogWrite(kLogDetail, 0, Text(text));
}

void LogShown(int text, WayIn way) {
    // The way's number is an offset into consecutive texts: 0 gives 63017 and 2 gives 63019. The
    // order of WayIn and of these texts must therefore stay the same.
    LogWrite(kLogDetail, 0, TextF(text, {Text(kTextWayLauncherMenu + static_cast<int>(way))}));
}

}  // namespace

int ScreenOfWayInCommand(int command) {
    for (const WayInEntry& entry : kWayInEntries) {
        if (entry.command == command) return entry.screen;
    }
    // -1 stands for a command without an entry; the reverse lookup below uses 0 for a screen
    // without one.
    return -1;
}

int WayInCommandOfScreen(int screen) {
    for (const WayInEntry& entry : kWayInEntries) {
        if (entry.screen == screen) return entry.command;
    }
    return 0;
}

CLauncherModel::CLauncherModel(CHxrTransferView& view) : view_(view) {
    status_ = {Text(kTextNotListening), false, kWhite};
}

void CLauncherModel::RefreshStatus() {
    const int mode = view_.GetCommMode();
    // Modes other than idle and listening match neither branch, so the last status stays.
    if (mode == kCommIdle) {
        status_ = {Text(kTextNotListening), false, kWhite};
    } else if (mode == kCommListening) {
        status_ = {Text(kTextListening), true, kLightGreen};
    }
}

void CLauncherModel::OnListen() {
    // Going back to the listen screen never interrupts the listening.
    if (view_.GetCommMode() != kCommListening && view_.ConfirmLeaveComm() != 1) return;
    view_.ShowScreen(kScreenListen);
    LogPressed(kTextListenPressed);
}

void CLauncherModel::OnSystemSettings() {
    // Only the answer 1 lets the switch go on.
    if (view_.ConfirmLeaveComm() != 1) return;
    view_.ShowScreen(kScreenSystemSettings);
    LogPressed(kTextSystemSettingsPressed);
}

void CLauncherModel::OnManual() {
    if (view_.ConfirmLeaveComm() != 1) return;
    view_.ShowScreen(kScreenManual);
    LogPressed(kTextManualPressed);
}

bool CLauncherModel::WayInOpen() const {
    // The launcher must be the current screen as well as enabled, so a shortcut or tray command
    // has no effect while another screen is shown.
    return view_.Started() && view_.ScreenIndex() == kScreenLauncher && view_.LauncherEnabled() &&
           !view_.Stopping();
}

bool CLauncherModel::OnAutoSetting(int index, WayIn way) {
    // Tested before the question below, so a bad index or a closed way in is refused without
    // asking the user anything.
    if ((index != 0 && index != 1) || !WayInOpen()) return false;
    if (view_.ConfirmLeaveComm() != 1) return false;
    view_.ShowScreen(index == 0 ? kScreenAuto1 : kScreenAuto2);
    LogShown(index == 0 ? kTextAutoSetting1Shown : kTextAutoSetting2Shown, way);
    return true;
}

bool CLauncherModel::OnLogView(WayIn way) {
    // Viewing the log interrupts nothing, so nothing is asked.
    if (!WayInOpen()) return false;
    view_.ShowScreen(kScreenLogView);
    LogShown(kTextLogViewShown, way);
    return true;
}

bool CLauncherModel::EnterScreen(int screen, WayIn way) {
    // The ways in lead to these three screens only; any other number is refused without a log
    // entry. The result is that of the handler, so false can also mean the user chose to stay.
    switch (screen) {
        case kScreenAuto1:
            return OnAutoSetting(0, way);
        case kScreenAuto2:
            return OnAutoSetting(1, way);
        case kScreenLogView:
            return OnLogView(way);
        default:
            return false;
    }
}

void CLauncherModel::OnExit() {
    // Logged first: the main window may still refuse to close.
    LogPressed(kTextExitPressed);
    view_.face().PostClose();
}

}  // namespace hxr::transfer
