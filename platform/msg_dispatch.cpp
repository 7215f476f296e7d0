// The dispatcher thread of a process: accepts connections on the process's window sockets,
// routes arriving messages to the owner threads' queues, answers look-ups itself, hands answers
// to waiting senders, and drains packets that did not fit into a socket at once.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/msg_runtime.h"

namespace plat::msg::detail {
namespace {

// Packets read from one connection before the others get their turn.
constexpr int kReadBudget = 256;

}  // namespace

void Runtime::DispatchLoop() {
    struct Entry {
        std::shared_ptr<Window> window;
        std::shared_ptr<Conn> conn;
    };
    std::vector<pollfd> fds;
    std::vector<Entry> entries;
    for (;;) {
        fds.clear();
        entries.clear();
        {
            std::lock_guard lock(mutex_);
            fds.push_back({wake_fd_, POLLIN, 0});
            entries.push_back({});
            for (const auto& [hwnd, window] : windows_) {
                if (window->listen_fd < 0) continue;
                fds.push_back({window->listen_fd, POLLIN, 0});
                entries.push_back({window, nullptr});
            }
            for (const auto& conn : conns_) {
                if (conn->fd() < 0) continue;
                const short events =
                    static_cast<short>(POLLIN | (conn->WantsWrite() ? POLLOUT : 0));
                fds.push_back({conn->fd(), events, 0});
                entries.push_back({nullptr, conn});
            }
        }
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) continue;
        std::lock_guard lock(mutex_);
        ++dispatch_turns_;
        turned_.notify_all();
        if (fds[0].revents != 0) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t n = read(wake_fd_, &count, sizeof count);
        }
        for (size_t i = 1; i < fds.size(); ++i) {
            const Entry& entry = entries[i];
            if (entry.window) {
                // The window may have gone meanwhile, and its descriptor number been reused.
                const auto it = windows_.find(entry.window->hwnd);
                if (fds[i].revents != 0 && it != windows_.end() && it->second == entry.window &&
                    entry.window->listen_fd == fds[i].fd) {
                    AcceptLocked(entry.window);
                }
                continue;
            }
            const auto& conn = entry.conn;
            if (conn->Dead()) continue;
            bool keep = !conn->Broken();
            if (keep && (fds[i].revents & POLLOUT) != 0) keep = conn->Flush();
            if (keep && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                keep = ReadLocked(conn);
            if (!keep) DropLocked(conn);
        }
        // Connections that broke while sending from a user thread.
        std::vector<std::shared_ptr<Conn>> broken;
        for (const auto& conn : conns_) {
            if (conn->Broken()) broken.push_back(conn);
        }
        for (const auto& conn : broken) DropLocked(conn);
    }
}

void Runtime::AcceptLocked(const std::shared_ptr<Window>& window) {
    for (;;) {
        const int fd = accept4(window->listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        ucred cred{};
        socklen_t length = sizeof cred;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || cred.uid != getuid()) {
            close(fd);  // another user: the namespace is private
            continue;
        }
        conns_.push_back(std::make_shared<Conn>(fd, false, window->hwnd, cred.pid, wake_fd_));
    }
}

bool Runtime::ReadLocked(const std::shared_ptr<Conn>& conn) {
    for (int n = 0; n < kReadBudget; ++n) {
        uint8_t buffer[wire::kMaxPacket + 1];
        iovec iov{buffer, sizeof buffer};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 4)];
        msghdr hdr{};
        hdr.msg_iov = &iov;
        hdr.msg_iovlen = 1;
        hdr.msg_control = control;
        hdr.msg_controllen = sizeof control;
        const ssize_t got = recvmsg(conn->fd(), &hdr, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        const int fd = TakeReceivedFd(&hdr);
        if (got == 0) {  // the other side has closed
            if (fd >= 0) close(fd);
            return false;
        }
        const auto packet = wire::Decode(buffer, static_cast<size_t>(got));
        if (!packet || (hdr.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) {
            if (fd >= 0) close(fd);
            return false;  // not our protocol: drop the connection
        }
        if (!HandleLocked(conn, *packet, fd)) return false;
    }
    const uint64_t one = 1;  // more may wait: come back after the others
    [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof one);
    return true;
}

bool Runtime::HandleLocked(const std::shared_ptr<Conn>& conn, const wire::Packet& packet, int fd) {
    using wire::Kind;
    const bool carries_fd = packet.kind == Kind::kPost || packet.kind == Kind::kSend;
    if (fd >= 0 && !carries_fd) {
        close(fd);
        fd = -1;
    }
    if (conn->outgoing) {
        // Answers to what this process asked.
        if (packet.kind == Kind::kReply) {
            if (auto pending = conn->TakePending(packet.seq)) pending->Complete(packet.result);
            return true;
        }
        if (packet.kind == Kind::kDescription) {
            if (auto pending = conn->TakePending(packet.seq)) {
                std::optional<WindowInfo> info;
                if (packet.found) {
                    info =
                        WindowInfo{conn->window,  packet.pid,        packet.start_time, packet.tid,
                                   packet.serial, packet.class_name, packet.title};
                }
                pending->Complete(0, std::move(info));
            }
            return true;
        }
        return false;
    }
    const auto it = windows_.find(conn->window);
    const std::shared_ptr<Window> window = it == windows_.end() ? nullptr : it->second;
    switch (packet.kind) {
        case Kind::kPost: {
            const Msg msg{conn->window, packet.message, packet.wparam, packet.lparam, fd};
            if (!window || !window->owner->PushPosted(msg)) {
                if (fd >= 0) close(fd);
            }
            return true;
        }
        case Kind::kSend: {
            const uint64_t seq = packet.seq;
            std::weak_ptr<Conn> weak = conn;
            auto reply = [weak, seq](int64_t result) {
                wire::Packet answer;
                answer.kind = wire::Kind::kReply;
                answer.seq = seq;
                answer.result = result;
                if (auto c = weak.lock()) c->Send(wire::Encode(answer), -1);
            };
            const Msg msg{conn->window, packet.message, packet.wparam, packet.lparam, fd};
            if (!window || !window->owner->PushSent(SentItem{msg, reply})) {
                if (fd >= 0) close(fd);
                reply(0);
            }
            return true;
        }
        case Kind::kDescribe: {
            wire::Packet answer;
            answer.kind = Kind::kDescription;
            answer.seq = packet.seq;
            if (window) {
                const WindowInfo info = Describe(*window);
                answer.found = true;
                answer.pid = info.pid;
                answer.tid = info.tid;
                answer.start_time = info.start_time;
                answer.serial = info.serial;
                answer.class_name = info.class_name;
                answer.title = info.title;
            }
            conn->Send(wire::Encode(answer), -1);
            return true;
        }
        default:
            return false;
    }
}

void Runtime::DropLocked(const std::shared_ptr<Conn>& conn) {
    conn->Fail();
    std::erase(conns_, conn);
    const auto it = outgoing_.find(conn->window);
    if (conn->outgoing && it != outgoing_.end() && it->second == conn) outgoing_.erase(it);
}

}  // namespace plat::msg::detail
