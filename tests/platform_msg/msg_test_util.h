// Helpers of the message-window tests: a namespace of its own for every test run, and peer
// processes forked from the test (the child gets a fresh message layer of its own).
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "platform/msg_api.h"

namespace msgtest {

// Sets HXR_IPC_NS to a value no other run uses; must run before the layer starts in the process.
inline const std::string& TestNamespace() {
    static const std::string ns = [] {
        std::string value =
            "t" + std::to_string(getpid()) + "x" + std::to_string(std::random_device{}() % 100000);
        setenv("HXR_IPC_NS", value.c_str(), 1);
        return value;
    }();
    return ns;
}

// A forked process that runs body(report) and ends; report() hands one 32-bit value back to
// the parent (a window id, typically). Killed and reaped by the destructor.
class Peer {
  public:
    explicit Peer(const std::function<int(const std::function<void(uint32_t)>&)>& body) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int out = fds[1];
            const int code = body([out](uint32_t value) {
                [[maybe_unused]] ssize_t n = write(out, &value, sizeof value);
            });
            _exit(code);
        }
        close(fds[1]);
        read_fd_ = fds[0];
    }
    ~Peer() {
        Kill();
        if (read_fd_ >= 0) close(read_fd_);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    pid_t pid() const { return pid_; }

    // The next value reported by the child; 0 when none comes within 5 s.
    uint32_t Next() {
        pollfd p{read_fd_, POLLIN, 0};
        uint32_t value = 0;
        if (poll(&p, 1, 5000) != 1 || read(read_fd_, &value, sizeof value) != sizeof value)
            return 0;
        return value;
    }

    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        Reap();
    }
    // The child's exit status (-1 when it did not exit normally).
    int Reap() {
        if (pid_ <= 0) return status_;
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return status_;
    }

  private:
    pid_t pid_ = -1;
    int read_fd_ = -1;
    int status_ = -1;
};

// Runs the calling thread's loop until the window's procedure ends it (PostQuitMessage).
inline int RunLoop() {
    plat::msg::Msg msg;
    while (plat::msg::GetMessage(msg)) plat::msg::DispatchMessage(msg);
    return static_cast<int>(msg.wParam);
}

}  // namespace msgtest
