// The main view without its widgets: the seven screens, the visible one, the composite
// communication mode, the questions before communication is cut, the close lock, the scheduler
// of the automatic settings, the remote-control object and the log echo. It lives on the window
// thread, in the interactive application and in "-d" alike; the widgets only show what it says.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "transfer/core/auto_controller.h"
#include "transfer/core/auto_schedule_settings.h"
#include "transfer/core/auto_scheduler.h"
#include "transfer/core/comm_log_sink.h"
#include "transfer/core/link_library.h"
#include "transfer/core/view_state.h"
#include "transfer/remote/remote_view.h"
#include "transfer/screens/model/remote_link.h"
#include "transfer/screens/model/screen.h"
#include "transfer/screens/model/shell_face.h"
#include "transfer/screens/model/transfer_doc.h"

namespace hxr::transfer {

class CommLogWriter;
class CLauncherModel;
class CListenScreenModel;
class CAutoScreenModel;
class CManualScreenModel;

// The log-echo message to the view (WM_USER + 1201).
inline constexpr int kMsgLogEcho = 0x400 + 1201;  // 2225

class CHxrTransferView : public CommLogSink, public IViewState, public remote::IRemoteView {
    Q_OBJECT

  public:
    static constexpr int kScreenCount = 7;
    static constexpr int kStopWaitMs = 300000;  // the longest wait for the workers to end
    static constexpr int kSchedulerTimerMs = CAutoScheduler::kTimerMs;

    // doc and face outlive the view.
    CHxrTransferView(CHxrTransferDoc& doc, IShellFace& face, QObject* parent = nullptr);
    // View destruction: the manual screen keeps its state and FileMainteParam is written, the
    // view leaves the log writer, the remote-control object is shut down; workers still
    // running are ended (see ConfirmStopAll).
    ~CHxrTransferView() override;

    // Set before Start(). The remote link (not owned; nullptr: none) and the log writer (not
    // owned; nullptr: no log).
    void SetRemoteLink(IRemoteLink* link);
    void SetLogWriter(CommLogWriter* log);
    CommLogWriter* log_writer() const { return log_; }
    // The wait limit of ConfirmLeaveComm and ConfirmStopAll (tests shorten it).
    void SetStopWaitMs(int ms) { stop_wait_ms_ = ms; }
    // The library the screens' controllers call (not owned; nullptr: the real one). Set before
    // Start(); tests script it.
    void SetLinkLibrary(ILinkLibrary* library) { library_ = library; }
    ILinkLibrary& link_library() const { return library_ ? *library_ : DefaultLinkLibrary(); }
    // The scheduler's clock (default: the system's). Set before Start(); tests move time.
    void SetSchedulerClock(CAutoScheduler::Clock clock) { clock_ = std::move(clock); }

    // The view's start: loads every setting, creates the seven screens in their order (the
    // automatic ones disabled, told their index, with their next run computed), sets the
    // name-resolution port, opens the remote listeners, registers with the log writer, shows
    // the launcher, starts listening when AutoStartup is 1 and starts the scheduler's timer.
    // `options` are those of the settings load.
    void Start(const ParamLoadOptions& options);
    bool Started() const { return started_; }

    CHxrTransferDoc& doc() { return doc_; }
    IShellFace& face() const { return face_; }
    IScreen* Screen(int index) const;
    CLauncherModel& launcher() const;
    CListenScreenModel& listen() const;
    CAutoScreenModel& automatic(int index) const;  // 0 or 1
    CManualScreenModel& manual() const;
    CAutoScheduler& scheduler() { return *scheduler_; }
    IRemoteLink& remote_link() { return *remote_; }

    // Screen switching; any other index does nothing.
    void ShowScreen(int index);

    // IViewState.
    int ScreenIndex() const override { return current_; }
    int GetCommMode() const override;
    // Queued to the window thread, then OnCommState.
    void PostCommState(int mode) override;
    // The communication-state message: the launcher first, then every other screen.
    void OnCommState(int value);

    // 1 when the user may leave the current activity (after the workers were stopped), 0 when
    // not. Without a user the question is answered Yes.
    int ConfirmLeaveComm();
    // The same before the application closes (1: may close). After the wait limit the workers
    // still running are ended by force (cancelled, their handles closed, joined, the storage
    // queue stored), so the view can be destroyed safely.
    int ConfirmStopAll();
    // The desktop session ends: log "HxrTransfer Session End" and stop everything without
    // asking.
    void SessionEnd();
    // Greys the close item and disables the launcher while listening with
    // DisableCloseOnListening 1; does nothing while the view waits for workers to end.
    void SetCloseLock(bool on);
    bool CloseEnabled() const { return close_enabled_; }
    bool LauncherEnabled() const { return launcher_enabled_; }
    bool Stopping() const { return stopping_; }

    // The save-on-exit check's steps, by the current screen.
    bool ValidateCurrentScreen();
    void CollectCurrentScreen();
    // The main window asks before it closes: the save-on-exit question (7001 Yes/No/Cancel
    // when the settings are modified; Yes validates, collects and saves), then ConfirmStopAll.
    // True when the window may close.
    bool QueryClose();

    // remote::IRemoteView.
    bool IsAvailable() override;
    bool StartAutoRun(int index) override;

    // An automatic setting's run ended with no worker left (its screen calls it).
    void OnAutoRunEnded(int index);

    // The communication unit registration dialog, modal, in `mode` (0 USB, 1 LAN); true on OK.
    // The widgets (or a test) provide it; without one nothing is registered.
    using UnitRegistration = std::function<bool(int mode)>;
    void SetUnitRegistration(UnitRegistration run) { registration_ = std::move(run); }
    // Runs it with the pop-up counter raised; on OK the listen, manual and automatic screens
    // reload their destination lists from the settings.
    bool RunUnitRegistration(int mode);

    // CommLogSink: the main view's entries become echo lines (the 2225 path).
    void OnLogEntry(const CommLogEntry& entry) override;

  signals:
    // After every screen switch and state message, for the widgets.
    void screenShown(int index);
    void commStateChanged(int value);
    void closeLockChanged(bool close_enabled, bool launcher_enabled);

  private:
    bool AnyWorkers() const;
    void StopRunningControllers();
    // Steps 3-6 of the leave question: stop, wait (limit), restore; force_end ends the workers
    // that are still running after the limit.
    void StopAndWait(bool force_end);
    void ForceEndControllers();
    void SetCloseAndLauncher(bool close_enabled, bool launcher_enabled);

    CHxrTransferDoc& doc_;
    IShellFace& face_;
    NullRemoteLink null_remote_;
    IRemoteLink* remote_ = &null_remote_;
    CommLogWriter* log_ = nullptr;
    ILinkLibrary* library_ = nullptr;
    CAutoScheduler::Clock clock_;
    UnitRegistration registration_;
    std::array<std::unique_ptr<IScreen>, kScreenCount> screens_{};
    std::unique_ptr<AutoCommScheduleSettings> schedule_settings_;
    std::unique_ptr<AutoRunStarter> starter_;
    std::unique_ptr<CAutoScheduler> scheduler_;
    int current_ = -1;
    int stop_wait_ms_ = kStopWaitMs;
    bool started_ = false;
    bool stopping_ = false;
    bool close_enabled_ = true;
    bool launcher_enabled_ = true;
    bool destroyed_ = false;
};

}  // namespace hxr::transfer
