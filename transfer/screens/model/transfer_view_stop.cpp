// The questions and waits before communication is cut: leaving an activity, closing the
// application, the end of the desktop session; and the close lock while listening.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/msg_api.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/comm_screen_models.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextCutCommunication = 7000;
constexpr int kTextSaveChanges = 7001;
constexpr int kTextSessionEnd = 63000;
constexpr int kWaitTickMs = 25;

// Serves the window thread (Qt events, and through them or directly the platform queue of the
// controllers' windows) until done() or ms have passed.
void ServeUntil(const std::function<bool()>& done, int ms) {
    // The condition is tested once before the loop, so finished work costs no tick, and then every
    // 25 ms. The limit is noticed only at a tick: with ms at 110 the loop ends at the tick near
    // 125.
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(kWaitTickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        plat::msg::PumpPending();
        if (done() || clock.elapsed() >= ms) loop.quit();
    });
    plat::msg::PumpPending();
    if (done()) return;
    tick.start();
    loop.exec();
}

}  // namespace

// Listening ends through StopListen, the other three through CancelAll, and only where workers
// run; the waiting is left to StopAndWait.
void CHxrTransferView::StopRunningControllers() {
    if (listen().controller().HasWorkers()) listen().controller().StopListen();
    for (CFileTransManagerBase* c :
         {static_cast<CFileTransManagerBase*>(&automatic(0).controller()),
          static_cast<CFileTransManagerBase*>(&automatic(1).controller()),
          static_cast<CFileTransManagerBase*>(&manual().controller())}) {
        if (c->HasWorkers()) c->CancelAll();
    }
}

void CHxrTransferView::StopAndWait(bool force_end) {
    StopRunningControllers();
    SetCloseAndLauncher(false, false);
    // While this is set SetCloseLock does nothing, so a state change served by the wait loop
    // cannot unlock the close item or the launcher early.
    stopping_ = true;
    face_.SetBusyCursor(true);
    ServeUntil([this] { return !AnyWorkers(); }, stop_wait_ms_);
    // Without force_end, workers that outlast the limit go on running; the view's destructor ends
    // them at the latest.
    if (force_end && AnyWorkers()) ForceEndControllers();
    SetCloseAndLauncher(true, true);
    stopping_ = false;
    face_.SetBusyCursor(false);
}

int CHxrTransferView::ConfirmLeaveComm() {
    if (GetCommMode() == kCommIdle) return 1;
    if (!listen().TakeClosingAfterComm()) {
        if (MessageBoxService(Text(kTextCutCommunication), kMbYesNo, kIdYes) != kIdYes) return 0;
        // Serves what queued up while the question was open, before the controllers are told to
        // stop.
        QCoreApplication::processEvents();
        plat::msg::PumpPending();
    }
    StopAndWait(false);
    return 1;
}

int CHxrTransferView::ConfirmStopAll() {
    if (GetCommMode() == kCommIdle) {
        // Workers that are only finishing still must not outlive the view.
        if (AnyWorkers()) StopAndWait(true);
        return 1;
    }
    if (!listen().TakeClosingAfterComm()) {
        if (MessageBoxService(Text(kTextCutCommunication), kMbYesNo, kIdYes) != kIdYes) return 0;
    }
    StopAndWait(true);
    return 1;
}

void CHxrTransferView::SessionEnd() {
    LogWrite(kLogSimple, 0, Text(kTextSessionEnd));
    // Before Start there are no controllers to stop, so only the log line is written.
    if (started_) StopAndWait(true);
}

// Locking depends on the setting but unlocking does not, so a lock is lifted even if the setting
// changed meanwhile. Unlocking sends no signal when both items are already enabled.
void CHxrTransferView::SetCloseLock(bool on) {
    if (stopping_ || !started_) return;
    if (on) {
        if (doc_.data().listen.disable_close_on_listening != 1) return;
        SetCloseAndLauncher(false, false);
    } else if (!close_enabled_ || !launcher_enabled_) {
        SetCloseAndLauncher(true, true);
    }
}

void CHxrTransferView::SetCloseAndLauncher(bool close_enabled, bool launcher_enabled) {
    close_enabled_ = close_enabled;
    launcher_enabled_ = launcher_enabled;
    face_.SetCloseEnabled(close_enabled);
    face_.SetLauncherEnabled(launcher_enabled);
    emit closeLockChanged(close_enabled, launcher_enabled);
}

// Saving comes before the stop question, so Cancel, a failed check or a failed write leaves
// communication untouched. After No the flag stays set: if the user then declines to cut
// communication, the next close asks about saving again.
bool CHxrTransferView::QueryClose() {
    if (doc_.IsModified()) {
        const int answer = MessageBoxService(Text(kTextSaveChanges), kMbYesNoCancel, kIdYes);
        if (answer == kIdCancel) return false;
        if (answer == kIdYes) {
            if (!ValidateCurrentScreen()) return false;
            CollectCurrentScreen();
            if (!doc_.Save().ok()) return false;
        }
    }
    return ConfirmStopAll() == 1;
}

}  // namespace hxr::transfer
