#include "platform/msg_runtime.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/msg_names.h"

namespace plat::msg::detail {
namespace {

std::mutex g_create;
std::atomic<Runtime*> g_runtime{nullptr};
// Counts forks: a queue made before the last fork belongs to the parent's state.
std::atomic<uint64_t> g_generation{0};
std::once_flag g_atfork_once;

struct ThreadQueue {
    std::shared_ptr<Queue> queue;
    uint64_t generation = 0;
    ~ThreadQueue() {
        if (!queue) return;
        if (generation == g_generation.load()) {
            Runtime::Get().EndThread(queue);
        } else {
            // The parent's queue, inherited by a forked child: never touched again.
            new std::shared_ptr<Queue>(std::move(queue));
        }
    }
};
thread_local ThreadQueue t_queue;

void ChildAfterFork() {
    Runtime* old = g_runtime.exchange(nullptr);
    if (old != nullptr) old->AbandonInChild();  // its lock stays taken; the object is dropped
    ++g_generation;
    g_create.unlock();
}

std::string Cut(std::string_view text) {
    return std::string(text.substr(0, std::min(text.size(), kMaxWindowText)));
}

}  // namespace

void LockForFork() {
    g_create.lock();
    if (Runtime* r = g_runtime.load()) r->mutex_.lock();
}

void UnlockAfterFork() {
    if (Runtime* r = g_runtime.load()) r->mutex_.unlock();
    g_create.unlock();
}

Runtime& Runtime::Get() {
    if (Runtime* r = g_runtime.load(std::memory_order_acquire)) return *r;
    std::call_once(g_atfork_once,
                   [] { pthread_atfork(LockForFork, UnlockAfterFork, ChildAfterFork); });
    std::lock_guard lock(g_create);
    if (g_runtime.load() == nullptr) g_runtime.store(new Runtime(), std::memory_order_release);
    return *g_runtime.load();
}

Runtime::Runtime()
    : ns_(names::NamespaceFromEnvironment()),
      pid_(getpid()),
      start_time_(names::ProcessStartTime(getpid()).value_or(0)),
      wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      ids_(std::random_device{}()) {}

std::shared_ptr<Queue> Runtime::CurrentQueue(bool create) {
    if (t_queue.queue && t_queue.generation != g_generation.load()) {
        new std::shared_ptr<Queue>(std::move(t_queue.queue));
        t_queue.queue = nullptr;
    }
    if (!t_queue.queue && create) {
        auto queue = std::make_shared<Queue>(static_cast<pid_t>(gettid()));
        {
            std::lock_guard lock(mutex_);
            queues_[queue->tid()] = queue;
        }
        t_queue.queue = queue;
        t_queue.generation = g_generation.load();
    }
    return t_queue.queue;
}

std::shared_ptr<Queue> Runtime::FindQueue(pid_t tid) {
    std::lock_guard lock(mutex_);
    const auto it = queues_.find(tid);
    return it == queues_.end() ? nullptr : it->second;
}

void Runtime::AwaitTurnLocked(std::unique_lock<std::mutex>& lock) {
    if (!dispatcher_started_) return;
    const uint64_t turn = dispatch_turns_;
    turned_.wait_for(lock, std::chrono::seconds(2), [&] { return dispatch_turns_ != turn; });
}

void Runtime::EndThread(const std::shared_ptr<Queue>& queue) {
    {
        std::unique_lock lock(mutex_);
        std::vector<HWND> owned;
        for (const auto& [hwnd, window] : windows_) {
            if (window->owner == queue) owned.push_back(hwnd);
        }
        for (HWND hwnd : owned) RemoveWindowLocked(hwnd);
        const auto it = queues_.find(queue->tid());
        if (it != queues_.end() && it->second == queue) queues_.erase(it);
        if (!owned.empty()) AwaitTurnLocked(lock);
    }
    queue->Close();
}

HWND Runtime::AddWindow(std::string_view class_name, std::string_view title, WndProc proc) {
    if (!proc) return 0;
    auto queue = CurrentQueue(true);
    if (!queue || !queue->ok()) return 0;
    std::lock_guard lock(mutex_);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const HWND hwnd = static_cast<HWND>(ids_());
        if (hwnd == 0 || windows_.count(hwnd) != 0) continue;
        const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return 0;
        const auto name = names::WindowSocketName(ns_, hwnd);
        if (bind(fd, reinterpret_cast<const sockaddr*>(&name.addr), name.length) != 0) {
            const int error = errno;
            close(fd);
            if (error == EADDRINUSE) continue;  // the id is taken elsewhere in the namespace
            return 0;
        }
        if (listen(fd, 128) != 0) {
            close(fd);
            return 0;
        }
        auto window = std::make_shared<Window>();
        window->hwnd = hwnd;
        window->class_name = Cut(class_name);
        window->title = Cut(title);
        window->proc = std::move(proc);
        window->owner = queue;
        window->tid = queue->tid();
        window->serial = next_serial_++;
        window->listen_fd = fd;
        windows_[hwnd] = std::move(window);
        EnsureDispatcherLocked();
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof one);
        return hwnd;
    }
    return 0;
}

std::shared_ptr<Window> Runtime::FindWindow(HWND hwnd) {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second;
}

void Runtime::RemoveWindowLocked(HWND hwnd) {
    const auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    if (it->second->listen_fd >= 0) close(it->second->listen_fd);
    it->second->listen_fd = -1;
    windows_.erase(it);
    // Senders waiting on this window learn at once that no answer will come.
    std::erase_if(conns_, [hwnd](const std::shared_ptr<Conn>& conn) {
        if (conn->outgoing || conn->window != hwnd) return false;
        conn->Fail();
        return true;
    });
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof one);
}

void Runtime::RemoveWindow(HWND hwnd) {
    std::shared_ptr<Queue> owner;
    {
        std::unique_lock lock(mutex_);
        const auto it = windows_.find(hwnd);
        if (it == windows_.end()) return;
        owner = it->second->owner;
        RemoveWindowLocked(hwnd);
        AwaitTurnLocked(lock);
    }
    owner->KillTimers(hwnd);
}

bool Runtime::SetTitle(HWND hwnd, std::string_view title) {
    std::lock_guard lock(mutex_);
    const auto it = windows_.find(hwnd);
    if (it == windows_.end()) return false;
    it->second->title = Cut(title);
    return true;
}

WindowInfo Runtime::Describe(const Window& window) {
    return WindowInfo{window.hwnd,       pid_,        start_time_, window.tid, window.serial,
                      window.class_name, window.title};
}

std::vector<WindowInfo> Runtime::LocalWindows() {
    std::lock_guard lock(mutex_);
    std::vector<WindowInfo> out;
    for (const auto& [hwnd, window] : windows_) out.push_back(Describe(*window));
    return out;
}

std::shared_ptr<Conn> Runtime::ConnectTo(HWND hwnd) {
    {
        std::lock_guard lock(mutex_);
        const auto it = outgoing_.find(hwnd);
        if (it != outgoing_.end() && !it->second->Dead() && !it->second->Broken()) {
            return it->second;
        }
    }
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    const auto name = names::WindowSocketName(ns_, hwnd);
    // A full backlog refuses a non-blocking connect with EAGAIN; the dispatcher of the other
    // side empties it quickly, so try again for a short while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&name.addr), name.length) == 0) break;
        if (errno == EINTR) continue;
        if (errno != EAGAIN || std::chrono::steady_clock::now() >= deadline) {
            close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Abstract names are open to every user of the machine: talk only to our own.
    ucred cred{};
    socklen_t length = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || cred.uid != getuid()) {
        close(fd);
        return nullptr;
    }
    auto conn = std::make_shared<Conn>(fd, true, hwnd, cred.pid, wake_fd_);
    std::lock_guard lock(mutex_);
    const auto it = outgoing_.find(hwnd);
    if (it != outgoing_.end() && !it->second->Dead() && !it->second->Broken()) {
        conn->Fail();  // another thread of ours connected first
        return it->second;
    }
    if (it != outgoing_.end()) DropLocked(it->second);
    outgoing_[hwnd] = conn;
    conns_.push_back(conn);
    EnsureDispatcherLocked();
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof one);
    return conn;
}

void Runtime::EnsureDispatcherLocked() {
    if (dispatcher_started_) return;
    dispatcher_started_ = true;
    std::thread([this] { DispatchLoop(); }).detach();
}

void Runtime::AbandonInChild() {
    for (auto& [hwnd, window] : windows_) {
        if (window->listen_fd >= 0) close(window->listen_fd);
        window->listen_fd = -1;
    }
    for (auto& conn : conns_) conn->AbandonInChild();
    if (wake_fd_ >= 0) close(wake_fd_);
    wake_fd_ = -1;
}

}  // namespace plat::msg::detail
