#include "platform/msg_transport.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat::msg::detail {

Conn::Conn(int fd, bool is_outgoing, HWND target, pid_t peer, int wake_fd)
    : outgoing(is_outgoing), window(target), peer_pid(peer), fd_(fd), wake_fd_(wake_fd) {}

Conn::~Conn() {
    for (const auto& out : out_) {
        if (out.fd >= 0) close(out.fd);
    }
    if (fd_ >= 0) close(fd_);
}

Conn::Sent Conn::TrySend(const Out& out) {
    iovec iov{const_cast<uint8_t*>(out.bytes.data()), out.bytes.size()};
    msghdr hdr{};
    hdr.msg_iov = &iov;
    hdr.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (out.fd >= 0) {
        hdr.msg_control = control;
        hdr.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&hdr);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &out.fd, sizeof(int));
    }
    for (;;) {
        const ssize_t n = sendmsg(fd_, &hdr, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) return Sent::kYes;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS) return Sent::kLater;
        return Sent::kBroken;
    }
}

bool Conn::Send(std::vector<uint8_t> bytes, int fd) {
    std::lock_guard lock(mutex_);
    Out out{std::move(bytes), fd};
    if (dead_ || broken_ || out_.size() >= kMaxQueued) {
        if (fd >= 0) close(fd);
        return false;
    }
    if (out_.empty()) {
        switch (TrySend(out)) {
            case Sent::kYes:
                if (fd >= 0) close(fd);
                return true;
            case Sent::kBroken:
                broken_ = true;
                if (fd >= 0) close(fd);
                break;
            case Sent::kLater:
                out_.push_back(std::move(out));
                break;
        }
        // The dispatcher either drains the queue when the socket has room, or sees the break.
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof one);
        return !broken_;
    }
    out_.push_back(std::move(out));
    return true;
}

bool Conn::Flush() {
    std::lock_guard lock(mutex_);
    while (!out_.empty() && !dead_) {
        const Sent sent = TrySend(out_.front());
        if (sent == Sent::kLater) break;
        if (sent == Sent::kBroken) {
            broken_ = true;
            return false;
        }
        if (out_.front().fd >= 0) close(out_.front().fd);
        out_.pop_front();
    }
    return !broken_;
}

bool Conn::WantsWrite() {
    std::lock_guard lock(mutex_);
    return !out_.empty();
}

bool Conn::Broken() {
    std::lock_guard lock(mutex_);
    return broken_;
}

bool Conn::Dead() {
    std::lock_guard lock(mutex_);
    return dead_;
}

uint64_t Conn::AddPending(std::shared_ptr<Pending> pending) {
    std::lock_guard lock(mutex_);
    if (dead_ || broken_) return 0;
    const uint64_t seq = next_seq_++;
    pending_[seq] = std::move(pending);
    return seq;
}

std::shared_ptr<Pending> Conn::TakePending(uint64_t seq) {
    std::lock_guard lock(mutex_);
    const auto it = pending_.find(seq);
    if (it == pending_.end()) return nullptr;
    auto pending = std::move(it->second);
    pending_.erase(it);
    return pending;
}

void Conn::Fail() {
    std::unordered_map<uint64_t, std::shared_ptr<Pending>> pending;
    {
        std::lock_guard lock(mutex_);
        if (dead_) return;
        dead_ = true;
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        for (const auto& out : out_) {
            if (out.fd >= 0) close(out.fd);
        }
        out_.clear();
        pending.swap(pending_);
    }
    for (auto& [seq, waiter] : pending) waiter->Complete(0);
}

void Conn::AbandonInChild() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

int TakeReceivedFd(void* msghdr_ptr) {
    auto* hdr = static_cast<msghdr*>(msghdr_ptr);
    int first = -1;
    for (cmsghdr* c = CMSG_FIRSTHDR(hdr); c != nullptr; c = CMSG_NXTHDR(hdr, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
            if (first < 0) {
                first = fd;
            } else if (fd >= 0) {
                close(fd);
            }
        }
    }
    return first;
}

}  // namespace plat::msg::detail
