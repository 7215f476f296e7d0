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
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLightGreen = 0x90FF90;

void LogPressed(int text) {
    LogWrite(kLogDetail, 0, Text(text));
}

}  // namespace

CLauncherModel::CLauncherModel(CHxrTransferView& view) : view_(view) {
    status_ = {Text(kTextNotListening), false, kWhite};
}

void CLauncherModel::RefreshStatus() {
    const int mode = view_.GetCommMode();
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
    if (view_.ConfirmLeaveComm() != 1) return;
    view_.ShowScreen(kScreenSystemSettings);
    LogPressed(kTextSystemSettingsPressed);
}

void CLauncherModel::OnManual() {
    if (view_.ConfirmLeaveComm() != 1) return;
    view_.ShowScreen(kScreenManual);
    LogPressed(kTextManualPressed);
}

void CLauncherModel::OnExit() {
    // Logged first: the main window may still refuse to close.
    LogPressed(kTextExitPressed);
    view_.face().PostClose();
}

}  // namespace hxr::transfer
