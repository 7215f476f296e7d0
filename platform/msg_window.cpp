// Windows and the messages addressed to them: the local path goes straight to the owner
// thread's queue, the remote path through a connection to the owner process.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/msg_api.h"
#include "platform/msg_names.h"
#include "platform/msg_runtime.h"

namespace plat::msg {
namespace {

using detail::Conn;
using detail::Pending;
using detail::Runtime;

// How long a look-up waits for another process's dispatcher (which never runs user code).
constexpr std::chrono::milliseconds kDescribeLimit(2000);

// The receiver gets its own descriptor; -1 stays -1, and so does a descriptor that cannot be
// duplicated (the message then fails).
int Duplicate(int fd, bool* ok) {
    *ok = true;
    if (fd < 0) return -1;
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) *ok = false;
    return copy;
}

std::optional<WindowInfo> DescribeRemote(HWND hwnd) {
    const auto conn = Runtime::Get().ConnectTo(hwnd);
    if (!conn) return std::nullopt;
    auto pending = std::make_shared<Pending>(nullptr);
    const uint64_t seq = conn->AddPending(pending);
    if (seq == 0) return std::nullopt;
    wire::Packet ask;
    ask.kind = wire::Kind::kDescribe;
    ask.seq = seq;
    if (!conn->Send(wire::Encode(ask), -1) || !pending->WaitFor(kDescribeLimit)) {
        conn->TakePending(seq);
        return std::nullopt;
    }
    return pending->Info();
}

// True while some socket holds the window's name: a bind to it fails then.
bool NameTaken(HWND hwnd) {
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const auto name = names::WindowSocketName(Runtime::Get().ns(), hwnd);
    const int rc = bind(fd, reinterpret_cast<const sockaddr*>(&name.addr), name.length);
    const int error = errno;
    close(fd);
    return rc != 0 && error == EADDRINUSE;
}

}  // namespace

HWND CreateWindow(std::string_view class_name, std::string_view title, WndProc proc) {
    return Runtime::Get().AddWindow(class_name, title, std::move(proc));
}

bool DestroyWindow(HWND hwnd) {
    Runtime& rt = Runtime::Get();
    const auto window = rt.FindWindow(hwnd);
    if (!window || window->owner != rt.CurrentQueue(false)) return false;
    if (window->destroying.exchange(true)) return false;
    detail::CallProcedure(Msg{hwnd, WM_DESTROY, 0, 0, -1});
    rt.RemoveWindow(hwnd);
    return true;
}

int64_t DefWindowProc(HWND hwnd, uint32_t message, uint64_t, int64_t) {
    if (message == WM_CLOSE) DestroyWindow(hwnd);
    return 0;
}

bool IsWindow(HWND hwnd) {
    if (hwnd == 0) return false;
    if (Runtime::Get().FindWindow(hwnd)) return true;
    return NameTaken(hwnd);
}

std::optional<WindowInfo> DescribeWindow(HWND hwnd) {
    if (hwnd == 0) return std::nullopt;
    for (const auto& info : Runtime::Get().LocalWindows()) {
        if (info.hwnd == hwnd) return info;
    }
    return DescribeRemote(hwnd);
}

std::string GetWindowText(HWND hwnd) {
    const auto info = DescribeWindow(hwnd);
    return info ? info->title : std::string();
}

std::string GetClassName(HWND hwnd) {
    const auto info = DescribeWindow(hwnd);
    return info ? info->class_name : std::string();
}

pid_t WindowProcess(HWND hwnd) {
    const auto info = DescribeWindow(hwnd);
    return info ? info->pid : 0;
}

pid_t WindowThread(HWND hwnd) {
    const auto info = DescribeWindow(hwnd);
    return info ? info->tid : 0;
}

bool SetWindowText(HWND hwnd, std::string_view title) {
    return Runtime::Get().SetTitle(hwnd, title);
}

std::vector<WindowInfo> EnumWindowInfos(std::optional<pid_t> pid,
                                        std::optional<std::string_view> class_name) {
    Runtime& rt = Runtime::Get();
    std::vector<WindowInfo> all = rt.LocalWindows();
    std::vector<HWND> local;
    local.reserve(all.size());
    for (const auto& info : all) local.push_back(info.hwnd);
    const bool only_own = pid && *pid == rt.pid();
    if (!only_own) {
        for (HWND hwnd : names::ListWindowIds(rt.ns())) {
            if (std::find(local.begin(), local.end(), hwnd) != local.end()) continue;
            if (auto info = DescribeRemote(hwnd)) all.push_back(std::move(*info));
        }
    }
    std::erase_if(all, [&](const WindowInfo& info) {
        return (pid && info.pid != *pid) || (class_name && info.class_name != *class_name);
    });
    std::sort(all.begin(), all.end(), [](const WindowInfo& a, const WindowInfo& b) {
        return a.pid != b.pid ? a.pid < b.pid : a.serial < b.serial;
    });
    return all;
}

std::vector<HWND> EnumWindows(std::optional<pid_t> pid,
                              std::optional<std::string_view> class_name) {
    std::vector<HWND> out;
    for (const auto& info : EnumWindowInfos(pid, class_name)) out.push_back(info.hwnd);
    return out;
}

HWND FindWindowOf(pid_t pid, std::string_view class_name) {
    const auto found = EnumWindowInfos(pid, class_name);
    return found.empty() ? 0 : found.front().hwnd;
}

bool PostMessage(HWND hwnd, uint32_t message, uint64_t wParam, int64_t lParam, int fd) {
    if (hwnd == 0) return false;
    bool ok = false;
    const int copy = Duplicate(fd, &ok);
    if (!ok) return false;
    Runtime& rt = Runtime::Get();
    if (const auto window = rt.FindWindow(hwnd)) {
        if (window->owner->PushPosted(Msg{hwnd, message, wParam, lParam, copy})) return true;
        if (copy >= 0) close(copy);
        return false;
    }
    const auto conn = rt.ConnectTo(hwnd);
    if (!conn) {
        if (copy >= 0) close(copy);
        return false;
    }
    wire::Packet packet;
    packet.kind = wire::Kind::kPost;
    packet.message = message;
    packet.wparam = wParam;
    packet.lparam = lParam;
    return conn->Send(wire::Encode(packet), copy);
}

int64_t SendMessage(HWND hwnd, uint32_t message, uint64_t wParam, int64_t lParam, int fd) {
    if (hwnd == 0) return 0;
    bool ok = false;
    const int copy = Duplicate(fd, &ok);
    if (!ok) return 0;
    Runtime& rt = Runtime::Get();
    const auto queue = rt.CurrentQueue(true);
    if (const auto window = rt.FindWindow(hwnd)) {
        const Msg msg{hwnd, message, wParam, lParam, copy};
        if (window->owner == queue) return detail::CallProcedure(msg);
        auto pending = std::make_shared<Pending>(queue);
        auto reply = [pending](int64_t result) { pending->Complete(result); };
        if (!window->owner->PushSent(detail::SentItem{msg, reply})) {
            if (copy >= 0) close(copy);
            return 0;
        }
        detail::WaitServing(*queue, *pending);
        return pending->Result();
    }
    const auto conn = rt.ConnectTo(hwnd);
    if (!conn) {
        if (copy >= 0) close(copy);
        return 0;
    }
    auto pending = std::make_shared<Pending>(queue);
    wire::Packet packet;
    packet.kind = wire::Kind::kSend;
    packet.seq = conn->AddPending(pending);
    packet.message = message;
    packet.wparam = wParam;
    packet.lparam = lParam;
    if (packet.seq == 0) {
        if (copy >= 0) close(copy);
        return 0;
    }
    if (!conn->Send(wire::Encode(packet), copy)) {
        conn->TakePending(packet.seq);
        return 0;
    }
    detail::WaitServing(*queue, *pending);
    return pending->Result();
}

std::string Namespace() {
    return Runtime::Get().ns();
}

}  // namespace plat::msg
