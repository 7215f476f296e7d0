// A transfer worker: one thread per destination that owns a library handle, runs the library
// calls synchronously with their retries and log lines, and answers each thread message with a
// window message posted to its controller. The controller (on its window thread) drives it with
// Post() and the direct operations below.
#pragma once

#include <sys/types.h>

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "hxcomm.h"
#include "platform/msg_api.h"
#include "transfer/core/file_cmd.h"
#include "transfer/core/link_library.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/trans_destination.h"

namespace hxr::transfer {

class NoticeSink;
class CFileTransThread;

// Thread messages to a worker (both parameters 0).
inline constexpr uint32_t WM_FTT_CONNECT = plat::msg::WM_USER + 1001;      // 2025
inline constexpr uint32_t WM_FTT_DISCONNECT = plat::msg::WM_USER + 1003;   // 2027
inline constexpr uint32_t WM_FTT_EXECUTE = plat::msg::WM_USER + 1005;      // 2029
inline constexpr uint32_t WM_FTT_LISTEN = plat::msg::WM_USER + 1007;       // 2031
inline constexpr uint32_t WM_FTT_STOP_LISTEN = plat::msg::WM_USER + 1009;  // 2033
inline constexpr uint32_t WM_FTT_QUIT = plat::msg::WM_USER + 1011;         // 2035

// Replies posted to the owner's window: wParam = CFileTransThread::Id(), lParam = LastResult().
inline constexpr uint32_t WM_FTM_CONNECTED = plat::msg::WM_USER + 1002;       // 2026
inline constexpr uint32_t WM_FTM_DISCONNECTED = plat::msg::WM_USER + 1004;    // 2028
inline constexpr uint32_t WM_FTM_EXECUTED = plat::msg::WM_USER + 1006;        // 2030
inline constexpr uint32_t WM_FTM_LISTEN_ENDED = plat::msg::WM_USER + 1008;    // 2032
inline constexpr uint32_t WM_FTM_LISTEN_STOPPED = plat::msg::WM_USER + 1010;  // 2034
inline constexpr uint32_t WM_FTM_THREAD_ENDED = plat::msg::WM_USER + 1012;    // 2036

// Default UDP port of the terminal-name responder (DefNIPort).
inline constexpr uint16_t kDefNIPort = 65021;

// What a controller hands to each worker of a run (a snapshot: later changes of the settings do
// not reach a running worker).
struct TransParams {
    int connect_timeout = 30;     // SearchTimeout, seconds (clamped to 1...50 when used)
    int operation_timeout = 10;   // CommTimeout, seconds (clamped to 1...50 when used)
    int log_format = 0;           // LogFormat: kept, not used
    int retry_count = 3;          // RetryCount (clamped to 0...10)
    bool stop_on_error = true;    // StopOnErr
    bool recv_subfolder = false;  // ExistSubRecvDir: receive into <receive folder>/<terminal>/
    bool send_subfolder = false;  // ExistSubSendDir: send from <send folder>/<terminal>/
    bool compressed = false;      // IsCompressed: only the log texts differ
    QString send_folder;          // relative local names of sends are resolved against it
    QString recv_folder;          // used when the destination's own receive folder is empty
    bool show_progress = false;   // PopupCommState
    bool adjust_time = false;     // AdjustTime
    bool service_mode = IsServiceMode();
    // The controller's window for the library's notifications (message = the destination's
    // notify_message); 0 for runs whose calls return final results (connect runs).
    plat::msg::HWND notify_window = 0;
    uint16_t name_query_port = kDefNIPort;  // DefNIPort
};

// What a worker needs from its controller. Called on the worker's thread; must not block on the
// controller's window thread.
class IFileTransOwner {
  public:
    virtual ~IFileTransOwner() = default;
    // Window the replies are posted to (owned by the controller's thread).
    virtual plat::msg::HWND OwnerWindow() const = 0;
    // True for automatic runs: a failed list then ends the terminal's server.
    virtual bool IsAutoExecute() const = 0;
    // Unlinks the worker from the controller's worker list (WM_FTT_QUIT, before the reply 2036).
    // The worker object is still alive; the controller destroys it after the reply.
    virtual void RemoveWorker(CFileTransThread* worker) = 0;
    // Where storage tells of a command-list receive that did not reach its folder; may be null.
    virtual NoticeSink* StorageNotices() = 0;
};

// An entry of the last listing: the record plus its name as text.
struct FoundEntry {
    HXCOMM_FileInfo info{};
    QString name;
};

// What the library reports of the terminal connected to a listening handle.
struct TerminalConnected {
    int result = 0;
    QString term_name;
    int log_id = 0;
};

// Progress states.
enum TransState : int {
    kStateNoHandle = 0,
    kStateHandle = 1,
    kStateConnected = 2,
    kStateStopping = 3,
    kStateListening = 4,
};

// Most listing entries one listing collects before it gives up with -308.
inline constexpr int kMaxListingEntries = 100000;

class CFileTransThread {
  public:
    // An empty sleeper takes real sleeps (and the service-mode pauses end early on a stop).
    explicit CFileTransThread(IFileTransOwner* owner, ILinkLibrary& library = DefaultLinkLibrary(),
                              Sleeper sleeper = {});
    // Ends the thread (silently, without owner calls or replies, if no WM_FTT_QUIT did) and
    // joins it. Never destroy a worker from its own thread.
    ~CFileTransThread();
    CFileTransThread(const CFileTransThread&) = delete;
    CFileTransThread& operator=(const CFileTransThread&) = delete;

    // Starts the thread and returns once its queue exists; false when it could not start.
    bool Start();
    // Posts a thread message (parameters 0); false when the thread is not running.
    bool Post(uint32_t message);
    // The worker's thread id (gettid), 0 before Start.
    pid_t ThreadId() const { return thread_id_.load(); }
    // The wParam of the replies.
    uint64_t Id() const { return reinterpret_cast<uintptr_t>(this); }
    // True once the thread function returned (after WM_FTT_QUIT).
    bool Ended() const { return ended_.load(); }

    // Before the first message: copies the parameters, the destination and the command list,
    // and names the temp receive folder below temp_folder_base (GetTempFolderBase).
    void SetParams(const TransParams& params, const TransDestination& destination,
                   const std::vector<CFileCmd>& commands, const QString& temp_folder_base);
    // Replaces the command list (before each WM_FTT_EXECUTE).
    void SetCommands(const std::vector<CFileCmd>& commands);
    // Ends the running library request and every retry loop.
    void Cancel();
    // For an owner that stops waiting (any thread): from now on no reply and no owner call, and
    // the thread is asked to quit. With `force` the running request is also cancelled and the
    // handle closed, which ends its agent, so a call blocked in the library returns.
    void EndSilently(bool force);
    // hxcommIsConnect of the handle (0 without one).
    int IsConnected();
    // A terminal connected to the listening handle: reads and logs the terminal information.
    TerminalConnected OnTerminalConnected();
    // The library ended a session of the listening handle: counts down and restarts listening
    // by RestartListen when the count was 1 or less. The result is 0 or that of the restart.
    int OnSessionEvent();
    // Restarts listening of a named wireless destination whose address changed (also the
    // controller's restart timer). 0 when nothing was needed or listening again.
    int RestartListen();
    void MarkConnecting();
    void MarkDisconnecting();
    void MarkStopping();
    void UsePassiveListen();
    // Asks a service-mode listen loop to stop (its waits end at once).
    void RequestStop();
    // True once the service-mode listen loop was left (or never ran).
    bool WaitLoopFinished(int timeout_ms);

    // Results and flags (read by the controller from its thread).
    int LastResult() const { return last_result_.load(); }
    int State() const { return state_.load(); }
    bool Refused() const { return refused_.load(); }
    bool ListenFailed() const { return listen_failed_.load(); }
    // The library closed the listening handle's session (set by the controller).
    bool SessionClosed() const { return session_closed_.load(); }
    void SetSessionClosed(bool closed) { session_closed_ = closed; }
    bool ConnectDone() const { return connect_done_.load(); }
    bool DisconnectDone() const { return disconnect_done_.load(); }
    bool ExecuteDone() const { return execute_done_.load(); }
    bool ListenDone() const { return listen_done_.load(); }
    bool StopListenDone() const { return stop_listen_done_.load(); }
    // Clears the five completion flags (before a new request).
    void ClearDoneFlags();
    int LogId() const { return log_id_; }
    int RestartTimerId() const { return restart_timer_id_; }
    void SetRestartTimerId(int id) { restart_timer_id_ = id; }
    HXCOMM_HANDLE Handle() const { return handle_.load(); }

    // Copies under the lock.
    TransDestination Destination() const;
    std::vector<CFileCmd> Commands() const;
    std::vector<FoundEntry> FoundEntries() const;
    QString TerminalName() const;
    QString TempReceiveFolder() const;

  private:
    void Run();
    void Handle(uint32_t message);
    void Reply(uint32_t message);
    void SetCommandsLocked(const std::vector<CFileCmd>& commands);

    // Handles and connections (file_trans_thread_handle.cpp).
    bool CreateHandle(bool resolve_name = true);
    QString ResolveName(int attempts, int wait_ms);
    void StoreTerminalInfo(const HXCOMM_HTInfo& ht);
    void LogTerminalInfo();
    void Pause(int ms);
    void CloseHandle();
    void DoConnect();
    int DoDisconnect();
    void DoDisconnectMessage();
    void DoQuit();
    bool MakeTempFolder();

    // Listening (file_trans_thread_listen.cpp).
    void DoListenMessage();
    int ListenOnce();
    void DoStopListen();
    bool Stopping() const;

    // Command lists (file_trans_thread_commands.cpp).
    void DoExecute();
    int RunCommand(CFileCmd& cmd);
    int RunSend(CFileCmd& cmd);
    int RunReceive(CFileCmd& cmd);
    int RunRename(CFileCmd& cmd);
    int RunDelete(CFileCmd& cmd);
    int RunList(CFileCmd& cmd);
    int ListFolder(const QString& folder, std::vector<FoundEntry>& out);
    int DeleteTree(const QString& folder, int depth);
    bool IsTerminalFolder(const QString& name);
    int ListMatching(const QString& pattern, std::vector<FoundEntry>& out);

    // Retries (file_trans_thread_retry.cpp). The call gives one attempt's result.
    enum class RetryScope { kConnection, kCommand };
    int Retried(RetryScope scope, bool sleep_first, const std::function<int()>& call);
    bool Reconnect();
    void RandomSleep();
    int ClampedTimeout(int seconds) const;
    int OperationTimeout() const;

    QString AddressText() const;
    bool IsNamedWireless() const;
    QString TerminalFolder() const;

    // Data, in the order of the design.
    mutable std::recursive_mutex lock_;  // guards the command and found-entries lists
    std::atomic<HXCOMM_HANDLE> handle_{0};
    std::atomic<int> last_result_{0};
    std::atomic<bool> session_closed_{false};
    std::atomic<bool> listen_failed_{false};
    HXCOMM_Param param_{};
    TransDestination destination_;
    std::vector<CFileCmd> commands_;
    std::vector<FoundEntry> found_;
    int connect_timeout_ = 30;
    int operation_timeout_ = 10;
    int log_format_ = 0;
    int retry_count_ = 3;
    bool stop_on_error_ = true;
    bool recv_subfolder_ = false;
    bool send_subfolder_ = false;
    bool compressed_ = false;
    bool service_mode_ = false;
    uint16_t name_query_port_ = kDefNIPort;
    QString recv_folder_;
    QString temp_base_;    // where temp receive folders are made
    QString temp_folder_;  // temp receive folder, local form with a trailing "/"
    bool abort_ = false;
    IFileTransOwner* owner_ = nullptr;
    std::atomic<int> state_{kStateNoHandle};
    std::atomic<bool> connect_done_{false};
    std::atomic<bool> disconnect_done_{false};
    std::atomic<bool> execute_done_{false};
    std::atomic<bool> listen_done_{false};
    std::atomic<bool> stop_listen_done_{false};
    std::atomic<bool> refused_{false};
    int restart_count_ = 0;
    int restart_timer_id_ = 0;
    // Events: loop finished, stop requested.
    mutable std::mutex event_lock_;
    std::condition_variable event_cv_;
    bool loop_finished_ = true;
    bool stop_requested_ = false;
    QString term_name_;
    QString last_address_;  // the address the terminal name last resolved to (or the placeholder)
    int log_id_ = 0;

    // Machinery.
    ILinkLibrary& library_;
    Sleeper sleeper_;
    bool real_sleeps_ = false;
    std::minstd_rand random_;
    std::thread thread_;
    std::atomic<pid_t> thread_id_{0};
    std::atomic<bool> ended_{false};
    std::atomic<bool> silent_{false};
    std::recursive_mutex op_lock_;  // one handle operation at a time (worker or controller)
};

}  // namespace hxr::transfer
