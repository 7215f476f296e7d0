// The frame both agent processes share: start-up from the port name on the command line, the
// hidden window the proxy talks to, the worker thread that runs the session, supervision of the
// proxy's process, progress notifications and the orderly shutdown. The client agent and the
// listener fill in the session and the worker's loop.
//
// Threads: the window thread (this object's messages, the progress window, shutdown) and one
// worker thread (all session work). The worker reaches the progress window only by sending
// private messages to the hidden window, so every window call stays on the window thread.
#pragma once

#include <hxcomm_records.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "agents/common/parent_watch.h"
#include "agents/common/progress_gate.h"
#include "linkengine/session/dmy_window.h"
#include "linkengine/session/progress_dialog.h"
#include "linkengine/transport/ml_memory.h"
#include "linkengine/transport/shared_memory.h"

class DebugLog;
class MiddleLayer;

namespace agents {

// Event codes (wParam) of the notifications to the caller's window.
inline constexpr int kEventListening = 1;
inline constexpr int kEventAccepted = 2;
inline constexpr int kEventListenEnded = 3;
inline constexpr int kEventProgress = 9;

class AgentHost : public DmyWindow {
  public:
    static constexpr uint32_t kTimerId = 1;
    static constexpr uint32_t kTimerMs = 5000;

    // server: a listener (link name with "S") rather than a client agent ("C").
    explicit AgentHost(bool server);
    ~AgentHost() override;

    // The whole life of the process; returns its exit code (start-up failures as the low byte
    // of their HXCOMM_RESULT).
    int Run(int argc, char** argv);

    // The session's progress callback (worker thread).
    void OnProgress(const HXCOMM_TransProgress& progress);

  protected:
    // Makes the session over the terminal transport (log_path null: no session log).
    virtual void CreateSession(MiddleLayer* terminal, const char* log_path) = 0;
    virtual void DeleteSession() = 0;
    // The worker thread's body; it returns when the thread is to end.
    virtual void WorkerMain() = 0;
    // The role's own window messages; leave *handled false for the default handling.
    virtual int64_t OnAgentMessage(uint32_t message, uint64_t wparam, int64_t lparam,
                                   bool* handled) = 0;
    // Every timer tick, after the check of the proxy's process.
    virtual void OnTick() {}
    // Shutdown: first step (the running flag is already clear), after a failed quit post, on
    // every pass while the worker still runs, and once it has ended.
    virtual void StopSession() = 0;
    virtual void RetryStop() {}
    virtual void NudgeSession() = 0;
    virtual void AfterWorker() {}

    // --- worker thread ---
    // Takes the parameters record (and for a listener the 4-byte listen argument) from the link.
    void ReadStartRecords(int32_t* listen_arg);
    const HXCOMM_Param& Params() const { return params_; }
    bool Running() const { return running_.load(); }
    // Event notifications to the caller's window, when the parameters name one.
    void Notify(int event, int64_t value);
    void NotifyAndWait(int event, int64_t value);
    // A non-zero mode wants the progress window: its plug-in is loaded here (once, only with a
    // display), so the window thread stays free meanwhile; a failure is one line in log.
    void InitProgress(int mode, DebugLog* log = nullptr);
    void HideProgress();
    // Blocks for the next thread message; false for a quit request.
    bool NextThreadMessage();
    // Takes every waiting thread message; false when a quit request was (or had been) seen.
    bool DrainThreadMessages();
    // Waits ms milliseconds; false when a quit request ends the wait early.
    bool Pause(int ms);
    // Text for the hidden window's debug pane.
    void DebugText(const char* text) { DebugPrint(text); }

    // --- shared ---
    ML_Memory& Link() { return *link_; }
    SharedMemory& Control() { return control_; }
    MiddleLayer* Terminal() const { return terminal_; }

    // --- window thread ---
    bool WorkerExists() const { return worker_.joinable(); }
    bool WorkerEnded() const { return worker_done_.load(); }
    bool PostToWorker(uint32_t message);

  private:
    int64_t OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam,
                      int64_t lparam) override;
    int StartFailure(HXCOMM_RESULT r);
    void ReleaseTransports();
    bool StartWorker();
    // Stops the worker (WM_CLOSE, or the end of the message loop); idempotent.
    void ShutDown();
    bool WaitWorkerEnd(int ms);

    const bool server_;
    // Cleared once shut-down begins; the worker's loops end on it (docs/engine.md,
    // "Cancelling").
    std::atomic<bool> running_{true};
    MiddleLayer* terminal_ = nullptr;
    ML_Memory* link_ = nullptr;
    std::string link_name_;
    std::string log_path_;
    SharedMemory control_;
    ProgressDialog progress_;
    ParentWatch parent_;
    bool quit_posted_ = false;
    bool shut_down_ = false;

    // Written by the worker before its first notification; the window thread reads the copies.
    HXCOMM_Param params_{};
    std::atomic<uint32_t> notify_hwnd_{0};
    std::atomic<uint32_t> notify_message_{0};

    std::thread worker_;
    std::atomic<pid_t> worker_tid_{0};
    std::atomic<bool> worker_done_{false};
    std::mutex done_lock_;
    std::condition_variable done_cv_;
    bool quit_seen_ = false;  // worker thread only

    std::mutex progress_lock_;
    HXCOMM_TransProgress pending_progress_{};
    ProgressGate progress_gate_;  // worker thread only
};

}  // namespace agents
