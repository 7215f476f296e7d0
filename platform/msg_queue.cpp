#include "platform/msg_queue.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <vector>

namespace plat::msg::detail {
namespace {

void Signal(int fd) {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(fd, &one, sizeof one);
}

void Drain(int fd) {
    uint64_t count = 0;
    [[maybe_unused]] ssize_t n = read(fd, &count, sizeof count);
}

}  // namespace

void Pending::Complete(int64_t result, std::optional<WindowInfo> info) {
    std::shared_ptr<Queue> waiter;
    {
        std::lock_guard lock(mutex_);
        if (done_) return;
        done_ = true;
        result_ = result;
        info_ = std::move(info);
        waiter = waiter_;
    }
    done_cv_.notify_all();
    if (waiter) waiter->Wake();
}

bool Pending::Done() {
    std::lock_guard lock(mutex_);
    return done_;
}

int64_t Pending::Result() {
    std::lock_guard lock(mutex_);
    return result_;
}

std::optional<WindowInfo> Pending::Info() {
    std::lock_guard lock(mutex_);
    return info_;
}

bool Pending::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return done_cv_.wait_for(lock, limit, [this] { return done_; });
}

Queue::Queue(pid_t tid) : tid_(tid) {
    sent_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    posted_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    const int ep = epoll_create1(EPOLL_CLOEXEC);
    if (sent_fd_ < 0 || posted_fd_ < 0 || timer_fd_ < 0 || ep < 0) {
        if (ep >= 0) close(ep);
        return;
    }
    for (int fd : {sent_fd_, posted_fd_, timer_fd_}) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        if (epoll_ctl(ep, EPOLL_CTL_ADD, fd, &ev) != 0) {
            close(ep);
            return;
        }
    }
    epoll_fd_ = ep;
}

Queue::~Queue() {
    Close();
    for (int fd : {epoll_fd_, sent_fd_, posted_fd_, timer_fd_}) {
        if (fd >= 0) close(fd);
    }
}

void Queue::Settle() {
    if (!ok()) return;
    const bool sent_ready = !sent_.empty() || woken_;
    if (sent_ready != sent_signaled_) {
        sent_ready ? Signal(sent_fd_) : Drain(sent_fd_);
        sent_signaled_ = sent_ready;
    }
    const bool posted_ready = !posted_.empty() || quit_;
    if (posted_ready != posted_signaled_) {
        posted_ready ? Signal(posted_fd_) : Drain(posted_fd_);
        posted_signaled_ = posted_ready;
    }
    std::optional<Clock::time_point> next;
    for (const auto& [key, timer] : timers_) {
        if (!next || timer.due < *next) next = timer.due;
    }
    if (next == armed_) return;
    itimerspec spec{};
    if (next) {
        const auto ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(next->time_since_epoch()).count();
        // 0 would disarm the timer; an expiry at the clock's start is long past anyway.
        const long long at = ns > 0 ? ns : 1;
        spec.it_value.tv_sec = static_cast<time_t>(at / 1000000000);
        spec.it_value.tv_nsec = static_cast<long>(at % 1000000000);
    }
    timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
    armed_ = next;
}

bool Queue::PushPosted(Msg msg) {
    std::lock_guard lock(mutex_);
    if (closed_ || posted_.size() >= kMaxPosted) return false;
    posted_.push_back(msg);
    Settle();
    return true;
}

bool Queue::PushSent(SentItem item) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    sent_.push_back(std::move(item));
    Settle();
    return true;
}

void Queue::Quit(int exit_code) {
    std::lock_guard lock(mutex_);
    quit_ = true;
    quit_code_ = exit_code;
    Settle();
}

void Queue::Wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    Settle();
}

std::optional<SentItem> Queue::TakeSent() {
    std::lock_guard lock(mutex_);
    // A waiter looks at its answer after this, so an older wake-up is no longer needed.
    woken_ = false;
    std::optional<SentItem> item;
    if (!sent_.empty()) {
        item = std::move(sent_.front());
        sent_.pop_front();
    }
    Settle();
    return item;
}

std::map<std::pair<HWND, uint32_t>, Queue::Timer>::iterator Queue::DueTimer(Clock::time_point now) {
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due <= now && (best == timers_.end() || it->second.due < best->second.due)) {
            best = it;
        }
    }
    return best;
}

bool Queue::TakeNext(Msg* out, bool remove) {
    std::lock_guard lock(mutex_);
    bool found = false;
    if (!posted_.empty()) {
        *out = posted_.front();
        if (remove) posted_.pop_front();
        found = true;
    } else if (quit_) {
        *out = Msg{0, WM_QUIT, static_cast<uint64_t>(static_cast<int64_t>(quit_code_)), 0, -1};
        if (remove) quit_ = false;
        found = true;
    } else {
        const auto now = Clock::now();
        const auto it = DueTimer(now);
        if (it != timers_.end()) {
            *out = Msg{it->first.first, WM_TIMER, it->first.second, 0, -1};
            // Expiries missed meanwhile are joined into this one.
            if (remove) it->second.due = now + std::chrono::milliseconds(it->second.interval_ms);
            found = true;
        }
    }
    Settle();
    return found;
}

void Queue::SetTimer(HWND hwnd, uint32_t id, uint32_t ms) {
    std::lock_guard lock(mutex_);
    timers_[{hwnd, id}] = Timer{ms, Clock::now() + std::chrono::milliseconds(ms)};
    Settle();
}

bool Queue::KillTimer(HWND hwnd, uint32_t id) {
    std::lock_guard lock(mutex_);
    const bool erased = timers_.erase({hwnd, id}) > 0;
    Settle();
    return erased;
}

void Queue::KillTimers(HWND hwnd) {
    std::lock_guard lock(mutex_);
    std::erase_if(timers_, [hwnd](const auto& entry) { return entry.first.first == hwnd; });
    Settle();
}

bool Queue::Wait(int timeout_ms, bool sent_only) {
    if (!ok()) return false;
    pollfd p{sent_only ? sent_fd_ : epoll_fd_, POLLIN, 0};
    return poll(&p, 1, timeout_ms) > 0;
}

void Queue::Close() {
    std::deque<SentItem> sent;
    std::deque<Msg> posted;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        sent.swap(sent_);
        posted.swap(posted_);
        timers_.clear();
        Settle();
    }
    for (auto& item : sent) {
        if (item.msg.fd >= 0) close(item.msg.fd);
        if (item.reply) item.reply(0);
    }
    for (const auto& msg : posted) {
        if (msg.fd >= 0) close(msg.fd);
    }
}

}  // namespace plat::msg::detail
