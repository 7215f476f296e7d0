// The message queue of one thread: a lane of sent messages (served first, and while the thread
// waits inside a send), a FIFO lane of posted messages, a quit flag and the timers of the
// thread's windows. Readiness is kept in descriptors so that waits, and an outside event loop,
// can poll: one event counter for the sent lane (and answers to the thread's own sends), one for
// the posted lane and the quit flag, and a timer descriptor armed at the next expiry; an epoll
// descriptor joins the three.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/msg_api.h"

namespace plat::msg::detail {

class Queue;

// A send (or a look-up) waiting for its answer.
class Pending {
  public:
    explicit Pending(std::shared_ptr<Queue> waiter) : waiter_(std::move(waiter)) {}
    // The first completion counts; later ones are ignored.
    void Complete(int64_t result, std::optional<WindowInfo> info = std::nullopt);
    bool Done();
    int64_t Result();
    std::optional<WindowInfo> Info();
    // For waiters without a queue: false when the time ran out.
    bool WaitFor(std::chrono::milliseconds limit);

  private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    int64_t result_ = 0;
    std::optional<WindowInfo> info_;
    std::shared_ptr<Queue> waiter_;
};

// A message in the sent lane and the way its result goes back (called exactly once).
struct SentItem {
    Msg msg;
    std::function<void(int64_t)> reply;
};

class Queue {
  public:
    // Most posted messages a queue holds, as on the system the protocol comes from.
    static constexpr size_t kMaxPosted = 10000;

    explicit Queue(pid_t tid);
    ~Queue();
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    bool ok() const { return epoll_fd_ >= 0; }
    pid_t tid() const { return tid_; }
    int event_fd() const { return epoll_fd_; }

    // False once the queue has ended or when it is full; the message's fd is then the caller's.
    bool PushPosted(Msg msg);
    // False once the queue has ended; the item's reply is then the caller's to call.
    bool PushSent(SentItem item);
    void Quit(int exit_code);
    // Wakes a thread waiting in a send (its answer has arrived).
    void Wake();

    std::optional<SentItem> TakeSent();
    // The next posted message, else the quit message, else a due timer; removes it (a timer is
    // restarted) unless remove is false.
    bool TakeNext(Msg* out, bool remove);

    void SetTimer(HWND hwnd, uint32_t id, uint32_t ms);
    bool KillTimer(HWND hwnd, uint32_t id);
    void KillTimers(HWND hwnd);

    // Waits for any work; with sent_only, only for sent messages and answers.
    bool Wait(int timeout_ms, bool sent_only);

    // Ends the queue: later pushes fail. Sent items still queued get the result 0, posted
    // descriptors are closed.
    void Close();

  private:
    using Clock = std::chrono::steady_clock;
    struct Timer {
        uint32_t interval_ms = 0;
        Clock::time_point due;
    };
    // Brings the three descriptors in line with the lanes; called with mutex_ held.
    void Settle();
    std::map<std::pair<HWND, uint32_t>, Timer>::iterator DueTimer(Clock::time_point now);

    const pid_t tid_;
    int sent_fd_ = -1;
    int posted_fd_ = -1;
    int timer_fd_ = -1;
    int epoll_fd_ = -1;
    std::mutex mutex_;
    bool closed_ = false;
    std::deque<SentItem> sent_;
    std::deque<Msg> posted_;
    bool quit_ = false;
    int quit_code_ = 0;
    bool woken_ = false;
    bool sent_signaled_ = false;
    bool posted_signaled_ = false;
    std::optional<Clock::time_point> armed_;
    std::map<std::pair<HWND, uint32_t>, Timer> timers_;
};

}  // namespace plat::msg::detail
