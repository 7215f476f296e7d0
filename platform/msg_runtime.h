// The state of the message layer in one process: its windows, the queues of its threads, its
// connections to other processes' windows, and the dispatcher thread that accepts and reads
// those connections. A forked child starts with a fresh, empty state (the parent's windows stay
// the parent's).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/msg_api.h"
#include "platform/msg_queue.h"
#include "platform/msg_transport.h"
#include "platform/msg_wire.h"

namespace plat::msg::detail {

struct Window {
    HWND hwnd = 0;
    std::string class_name;
    std::string title;  // guarded by the runtime's lock
    WndProc proc;
    std::shared_ptr<Queue> owner;
    pid_t tid = 0;
    uint64_t serial = 0;
    int listen_fd = -1;  // guarded by the runtime's lock
    std::atomic<bool> destroying{false};
};

class Runtime {
  public:
    static Runtime& Get();

    const std::string& ns() const { return ns_; }
    pid_t pid() const { return pid_; }
    uint64_t start_time() const { return start_time_; }

    // The calling thread's queue; made on demand when create is true.
    std::shared_ptr<Queue> CurrentQueue(bool create);
    std::shared_ptr<Queue> FindQueue(pid_t tid);
    // Removes the ending thread's queue and windows.
    void EndThread(const std::shared_ptr<Queue>& queue);

    // Reserves an id and the window's socket; 0 on failure.
    HWND AddWindow(std::string_view class_name, std::string_view title, WndProc proc);
    std::shared_ptr<Window> FindWindow(HWND hwnd);
    void RemoveWindow(HWND hwnd);
    bool SetTitle(HWND hwnd, std::string_view title);
    std::vector<WindowInfo> LocalWindows();
    WindowInfo Describe(const Window& window);  // call with mutex_ held

    // A live connection to another process's window; null when the window cannot be reached.
    std::shared_ptr<Conn> ConnectTo(HWND hwnd);

    // After fork, in the child: forgets this state without touching its locks.
    void AbandonInChild();

  private:
    Runtime();
    void EnsureDispatcherLocked();
    void DispatchLoop();
    void AcceptLocked(const std::shared_ptr<Window>& window);
    // Reads what waits on a connection; false when the connection has to go.
    bool ReadLocked(const std::shared_ptr<Conn>& conn);
    bool HandleLocked(const std::shared_ptr<Conn>& conn, const wire::Packet& packet, int fd);
    void DropLocked(const std::shared_ptr<Conn>& conn);
    void RemoveWindowLocked(HWND hwnd);
    // Waits until the dispatcher has started a new turn, so closed window names are free.
    void AwaitTurnLocked(std::unique_lock<std::mutex>& lock);

    std::string ns_;
    pid_t pid_ = 0;
    uint64_t start_time_ = 0;
    int wake_fd_ = -1;
    std::mutex mutex_;
    bool dispatcher_started_ = false;
    // Counts the dispatcher's turns: a closed socket is only released once the dispatcher has
    // left the poll that still holds it.
    uint64_t dispatch_turns_ = 0;
    std::condition_variable turned_;
    std::mt19937 ids_;
    uint64_t next_serial_ = 1;
    std::unordered_map<HWND, std::shared_ptr<Window>> windows_;
    std::unordered_map<pid_t, std::shared_ptr<Queue>> queues_;
    std::vector<std::shared_ptr<Conn>> conns_;
    std::unordered_map<HWND, std::shared_ptr<Conn>> outgoing_;

    friend void LockForFork();
    friend void UnlockAfterFork();
};

// Runs the procedure of msg.hwnd on the calling thread with msg's descriptor on offer
// (TakeMessageFd); a descriptor left untaken is closed. 0 for a missing window.
int64_t CallProcedure(const Msg& msg);
// Serves every message waiting in the sent lane of queue.
void ServeSent(Queue& queue);
// Waits for pending's answer, serving the sent lane of queue meanwhile.
void WaitServing(Queue& queue, Pending& pending);

}  // namespace plat::msg::detail
