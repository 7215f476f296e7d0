#include "platform/proc_end_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/proc_pidfd.h"

namespace plat::proc {

bool EndWatch::Start(pid_t pid, std::function<void()> on_end) {
    Stop();
    if (pid <= 0 || !on_end) return false;
    pidfd_ = detail::PidfdOpen(pid);
    wake_fd_ = eventfd(0, EFD_CLOEXEC);
    if (pidfd_ < 0 || wake_fd_ < 0) {
        Stop();
        return false;
    }
    thread_ = std::thread([this, f = std::move(on_end)]() { Run(f); });
    return true;
}

void EndWatch::Stop() {
    if (thread_.joinable()) {
        const uint64_t one = 1;
        // An 8-byte eventfd write is never short; it fails only on a bad descriptor.
        [[maybe_unused]] const ssize_t n = write(wake_fd_, &one, sizeof one);
        thread_.join();
    }
    if (pidfd_ >= 0) close(pidfd_);
    if (wake_fd_ >= 0) close(wake_fd_);
    pidfd_ = -1;
    wake_fd_ = -1;
}

void EndWatch::Run(const std::function<void()>& on_end) const {
    pollfd fds[2] = {{pidfd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    for (;;) {
        const int rc = poll(fds, 2, -1);
        if (rc < 0 && errno == EINTR) continue;
        if (rc < 0 || fds[1].revents != 0) return;
        // The descriptor turns readable when the process ends, reaped or not.
        if (fds[0].revents != 0) {
            on_end();
            return;
        }
    }
}

}  // namespace plat::proc
