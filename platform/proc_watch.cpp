#include "platform/proc_watch.h"

#include <poll.h>
#include <unistd.h>

#include <utility>

#include "platform/proc_pidfd.h"

namespace plat::proc {

ProcessWatch::ProcessWatch(ProcessWatch&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), pid_(std::exchange(other.pid_, -1)) {}

ProcessWatch& ProcessWatch::operator=(ProcessWatch&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        pid_ = std::exchange(other.pid_, -1);
    }
    return *this;
}

bool ProcessWatch::Open(pid_t pid) {
    Close();
    if (pid <= 0) return false;
    int fd = detail::PidfdOpen(pid);
    if (fd < 0) return false;
    fd_ = fd;
    pid_ = pid;
    return true;
}

void ProcessWatch::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    pid_ = -1;
}

bool ProcessWatch::Ended() const {
    if (fd_ < 0) return false;
    // The descriptor turns readable when the process ends, reaped or not.
    pollfd p{fd_, POLLIN, 0};
    int rc = poll(&p, 1, 0);
    return rc > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace plat::proc
