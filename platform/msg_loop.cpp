// Message loops of a thread: serving the sent lane, taking posted, quit and timer messages,
// dispatching them to window procedures, and the timers themselves.
#include <unistd.h>

#include <chrono>

#include "platform/msg_api.h"
#include "platform/msg_runtime.h"

namespace plat::msg {
namespace detail {
namespace {

thread_local int t_message_fd = -1;

// Windows keep timers at 10 ms at least, so a busy loop cannot starve everything else.
constexpr uint32_t kMinTimerMs = 10;

}  // namespace

int64_t CallProcedure(const Msg& msg) {
    const auto window = msg.hwnd != 0 ? Runtime::Get().FindWindow(msg.hwnd) : nullptr;
    if (!window) {
        if (msg.fd >= 0) close(msg.fd);
        return 0;
    }
    const int outer_fd = t_message_fd;  // procedures nest while sends are served
    t_message_fd = msg.fd;
    const int64_t result = window->proc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    if (t_message_fd >= 0) close(t_message_fd);
    t_message_fd = outer_fd;
    return result;
}

void ServeSent(Queue& queue) {
    while (auto item = queue.TakeSent()) {
        const int64_t result = CallProcedure(item->msg);
        item->reply(result);
    }
}

void WaitServing(Queue& queue, Pending& pending) {
    for (;;) {
        ServeSent(queue);
        if (pending.Done()) return;
        if (!queue.ok()) {
            pending.WaitFor(std::chrono::milliseconds(100));
            continue;
        }
        queue.Wait(-1, true);
    }
}

}  // namespace detail

using detail::Runtime;

int TakeMessageFd() {
    const int fd = detail::t_message_fd;
    detail::t_message_fd = -1;
    return fd;
}

pid_t CurrentThreadId() {
    return static_cast<pid_t>(gettid());
}

void EnsureQueue() {
    Runtime::Get().CurrentQueue(true);
}

bool PostThreadMessage(pid_t tid, uint32_t message, uint64_t wParam, int64_t lParam) {
    const auto queue = Runtime::Get().FindQueue(tid);
    return queue && queue->PushPosted(Msg{0, message, wParam, lParam, -1});
}

void PostQuitMessage(int exit_code) {
    if (const auto queue = Runtime::Get().CurrentQueue(true)) queue->Quit(exit_code);
}

bool PeekMessage(Msg& out, bool remove) {
    const auto queue = Runtime::Get().CurrentQueue(true);
    if (!queue) return false;
    detail::ServeSent(*queue);
    return queue->TakeNext(&out, remove);
}

bool GetMessage(Msg& out) {
    const auto queue = Runtime::Get().CurrentQueue(true);
    if (!queue || !queue->ok()) {
        out = Msg{0, WM_QUIT, 0, 0, -1};
        return false;
    }
    for (;;) {
        detail::ServeSent(*queue);
        if (queue->TakeNext(&out, true)) return out.message != WM_QUIT;
        queue->Wait(-1, false);
    }
}

int64_t DispatchMessage(const Msg& msg) {
    if (msg.hwnd == 0) {
        if (msg.fd >= 0) close(msg.fd);
        return 0;
    }
    return detail::CallProcedure(msg);
}

bool PumpPending() {
    const auto queue = Runtime::Get().CurrentQueue(true);
    if (!queue) return true;
    Msg msg;
    while (PeekMessage(msg, true)) {
        if (msg.message == WM_QUIT) {
            // Leave it for the outer loop, which has to end as well.
            queue->Quit(static_cast<int>(static_cast<int64_t>(msg.wParam)));
            return false;
        }
        DispatchMessage(msg);
    }
    return true;
}

bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
    const auto queue = Runtime::Get().CurrentQueue(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (done()) return true;
        if (!PumpPending()) return done();
        if (done()) return true;
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            wait_ms = static_cast<int>(left.count());
        }
        if (!queue || !queue->ok()) {
            usleep(1000);
            continue;
        }
        queue->Wait(wait_ms, false);
    }
}

bool WaitMessage(int timeout_ms) {
    const auto queue = Runtime::Get().CurrentQueue(true);
    return queue && queue->Wait(timeout_ms, false);
}

int QueueEventFd() {
    const auto queue = Runtime::Get().CurrentQueue(true);
    return queue ? queue->event_fd() : -1;
}

bool SetTimer(HWND hwnd, uint32_t id, uint32_t ms) {
    const auto window = Runtime::Get().FindWindow(hwnd);
    if (!window) return false;
    window->owner->SetTimer(hwnd, id, std::max(ms, detail::kMinTimerMs));
    return true;
}

bool KillTimer(HWND hwnd, uint32_t id) {
    const auto window = Runtime::Get().FindWindow(hwnd);
    return window && window->owner->KillTimer(hwnd, id);
}

}  // namespace plat::msg
