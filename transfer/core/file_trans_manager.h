// The mode controller of the communicating screens (listen, automatic, manual), without a
// widget: owns the workers of one run, starts and stops them, collects their replies on its
// platform window, turns failures into message texts, receives the library's per-destination
// notifications, hands received files to the storage thread and reports the overall state.
// Everything but RemoveWorker and PostNotice runs on the thread that made the controller (the
// window thread, whose queue the platform bridge pumps).
#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/msg_api.h"
#include "transfer/core/comm_state.h"
#include "transfer/core/file_cmd.h"
#include "transfer/core/file_trans_thread.h"
#include "transfer/core/link_library.h"
#include "transfer/core/param_system.h"
#include "transfer/core/storage_notice.h"
#include "transfer/core/storage_thread.h"
#include "transfer/core/trans_destination.h"
#include "transfer/core/view_state.h"

namespace hxr::transfer {

// Window messages of the controller besides the worker replies.
inline constexpr uint32_t kMsgSessionClosed = plat::msg::WM_USER + 1013;  // 2037, posted only
inline constexpr uint32_t kMsgSessionEnded = plat::msg::WM_USER + 1050;   // 2074
inline constexpr int kFirstNotifyMessage = 2324;                          // + destination position
inline constexpr int kLastNotifyMessage = 2324 + 65534;

// Timers of the controller's window: the connection watch, and per listening worker a restart
// timer whose id is the destination's notification id.
inline constexpr uint32_t kWatchTimerId = 2;
inline constexpr uint32_t kWatchTimerMs = 10000;
inline constexpr uint32_t kRestartTimerMs = 20000;

// The run parameters a screen fills before it starts a run.
struct RunParams {
    QString name = QStringLiteral("UNKNOWN");
    int notify_message = kFirstNotifyMessage;  // base of the destinations' notification ids
    QString send_folder;                       // default: data folder + "Data/"
    QString recv_folder;                       // default: data folder + "Data/"
    int send_subfolder = 0;                    // ExistSubSendDir
    int recv_subfolder = 0;                    // ExistSubRecvDir
    int same_file_policy = 0;                  // GetSameFile
    // Copied from the system parameters (CopySystemParams).
    int popup_comm_state = 0;
    int adjust_time = 1;
    int search_timeout = 30;
    int comm_timeout = 10;
    int log_format = 0;
    uint16_t name_query_port = kDefNIPort;
    QString temp_folder;  // TempFolder setting: base of the workers' temp receive folders
    int retry_count = 3;
    int stop_on_error = 1;
    int compressed = 0;  // IsCompressed of the block (only the log texts differ)
};

// The command list of a run.
struct TransCommandList {
    std::vector<CFileCmd> commands;
    std::vector<FoundEntry> found;  // the last listing, copied back from a worker
    int auto_execute = 0;           // 1: run the commands as soon as a worker is connected
    int passive_listen = 0;         // 1: wireless destinations are listened for passively
};

class CFileTransManagerBase : public IFileTransOwner, public NoticeSink {
  public:
    // view (may be null) receives the state posts; library and sleeper go to every worker.
    explicit CFileTransManagerBase(IViewState* view = nullptr,
                                   ILinkLibrary& library = DefaultLinkLibrary(),
                                   Sleeper sleeper = RealSleeper());
    // Ends the workers silently (those still busy after kEndGraceMs by force, see ForceEnd),
    // stores every queued file, destroys the window. Never waits on a call stuck in the library.
    ~CFileTransManagerBase() override;
    CFileTransManagerBase(const CFileTransManagerBase&) = delete;
    CFileTransManagerBase& operator=(const CFileTransManagerBase&) = delete;

    // The run's set-up, filled by the screens (and the concrete controllers).
    RunParams& params() { return params_; }
    std::vector<TransDestination>& destinations() { return destinations_; }
    TransCommandList& command_list() { return commands_; }
    // Copies the five system values and the temp folder setting, and gives every destination
    // the run's receive folder and receive-subfolder flag.
    void CopySystemParams(const CSystemParam& system);
    void SetShowErrorBoxes(bool on) { show_error_boxes_ = on ? 1 : 0; }

    // Start and stop operations (window thread).
    void StartConnect();
    void StartListen();
    void ExecuteAll();
    void CancelAll();
    void StopListen();
    void FinishRun();
    void ReportState();
    void ShowCommError(int result);
    // Gives up on the run at once: each worker (also those ending) is cancelled silently and its
    // handle closed, which ends its agent and makes a call blocked in the library return; the
    // threads are joined and what the storage queue holds is stored. Afterwards the controller
    // is idle and may be destroyed or start a new run.
    void ForceEnd();
    // How long the destructor lets workers end in order before it forces them.
    static constexpr int kEndGraceMs = 3000;
    // The manual screen's connection watch (timer 2, 10 s).
    void StartConnectionWatch();

    bool HasWorkers() const;
    // No worker in the run and none waiting for its end reply.
    bool Idle() const;
    int WorkerCount() const;
    int CommState() const;  // what ReportState posts now
    int FirstError() const { return first_error_; }
    bool StorageRunning() const { return storage_.Running(); }
    std::size_t StoragePending() const { return storage_.Pending(); }
    plat::msg::HWND Window() const { return window_; }
    // The workers now in the run (window thread; valid until the next message is handled).
    std::vector<CFileTransThread*> Workers() const;

    // IFileTransOwner (RemoveWorker and StorageNotices are called on worker threads).
    plat::msg::HWND OwnerWindow() const override { return window_; }
    bool IsAutoExecute() const override { return commands_.auto_execute == 1; }
    void RemoveWorker(CFileTransThread* worker) override;
    NoticeSink* StorageNotices() override;
    // NoticeSink: queued for the window thread (message 2038), then OnNotice.
    void PostNotice(const QString& text) override;

    // The window procedure (also what tests call to deliver a message at once).
    int64_t WindowProc(plat::msg::HWND hwnd, uint32_t message, uint64_t wParam, int64_t lParam);

  protected:
    // Hooks for the screens and the remote control, called after the base handling.
    virtual void OnConnected(CFileTransThread* /*worker*/, int /*result*/) {}
    virtual void OnDisconnected(CFileTransThread* /*worker*/, int /*result*/) {}
    virtual void OnExecuted(CFileTransThread* /*worker*/, int /*result*/) {}
    virtual void OnListenEnded(CFileTransThread* /*worker*/, int /*result*/) {}
    virtual void OnListenStopped(CFileTransThread* /*worker*/, int /*result*/) {}
    virtual void OnThreadEnded(uint64_t /*worker_id*/, int /*result*/) {}
    virtual void OnStateChanged(int /*value*/) {}
    virtual void OnRunEnded() {}
    virtual void OnSessionEnded(int /*notify_id*/) {}
    virtual void OnNotice(const QString& /*text*/) {}
    // The wait cursor of CancelAll.
    virtual void OnBusy(bool /*on*/) {}

  private:
    struct Slot {
        std::unique_ptr<CFileTransThread> worker;
        int notify_id = 0;
        std::size_t destination = 0;  // index into destinations_
    };

    void StartWorkers(bool listen);
    TransParams WorkerParams(bool listen) const;
    Slot* FindSlot(uint64_t worker_id);
    CFileTransThread* FindWorker(uint64_t worker_id);
    bool AllWorkers(bool (CFileTransThread::*flag)() const) const;
    void PostToWorker(CFileTransThread& worker, uint32_t message);
    void EndStorage();
    // Takes every worker out of the run and ends it: in order within grace_ms, then by force.
    void EndWorkers(int grace_ms);
    void StoreJob(const StorageJob& job);

    // Replies and timers (file_trans_manager_replies.cpp).
    void OnConnectedReply(uint64_t id, int result);
    void OnDisconnectedReply(uint64_t id, int result);
    void OnExecutedReply(uint64_t id, int result);
    void OnListenEndedReply(uint64_t id, int result);
    void OnListenStoppedReply(uint64_t id, int result);
    void OnThreadEndedReply(uint64_t id, int result);
    void OnTimer(uint32_t id);
    void OnWatchTimer();
    void DeliverNotices();

    // Library notifications (file_trans_manager_notify.cpp).
    void OnLibraryEvent(int notify_id, uint64_t kind, int64_t data);
    void OnSessionEvent(int notify_id);
    void OnTerminalConnected(int notify_id);
    void OnSessionClosed(int notify_id);
    void OnProgress(int notify_id, int status, const QString& file_name);
    int DestinationOf(int notify_id) const;  // index, -1 when none
    bool HandleHeld(int notify_id) const;    // a worker of that id still has a library handle

    // Data of a run, in order.
    RunParams params_;
    std::vector<TransDestination> destinations_;
    TransCommandList commands_;
    std::vector<Slot> workers_;
    int show_error_boxes_ = 1;
    int first_error_ = 0;
    StorageThread storage_;
    QString recv_folder_;
    mutable std::recursive_mutex lock_;  // workers_, leaving_, the workers' command lists

    // Machinery.
    std::vector<Slot> leaving_;  // workers that left the list and wait for their reply 2036
    bool listen_result_shown_ = false;
    IViewState* view_;
    ILinkLibrary& library_;
    Sleeper sleeper_;
    std::mutex notice_lock_;
    std::deque<QString> notices_;
    plat::msg::HWND window_ = 0;
};

}  // namespace hxr::transfer
