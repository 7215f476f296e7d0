#include "platform/proc_child.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/proc_paths.h"
#include "platform/proc_pidfd.h"

extern char** environ;

namespace plat::proc {
namespace {

// Reaps the child when it has ended; the status in the form ExitCode documents.
std::optional<int> Reap(int pidfd) {
    siginfo_t info{};
    int rc;
    do {
        rc = waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info,
                    WEXITED | WNOHANG);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 || info.si_pid == 0) return std::nullopt;
    if (info.si_code == CLD_EXITED) return info.si_status & 0xFF;
    return 128 + info.si_status;
}

long NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

}  // namespace

Child::Child(Child&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidfd_(std::exchange(other.pidfd_, -1)),
      exit_(std::exchange(other.exit_, std::nullopt)) {}

Child& Child::operator=(Child&& other) noexcept {
    if (this != &other) {
        Close();
        pid_ = std::exchange(other.pid_, -1);
        pidfd_ = std::exchange(other.pidfd_, -1);
        exit_ = std::exchange(other.exit_, std::nullopt);
    }
    return *this;
}

void Child::Close() {
    if (pidfd_ >= 0) {
        if (!exit_) Reap(pidfd_);
        close(pidfd_);
    }
    pidfd_ = -1;
    pid_ = -1;
    exit_.reset();
}

int Spawn(const std::string& program, const std::vector<std::string>& args, Child& child,
          const void* module_symbol) {
    child.Close();
    std::string path = FindProgram(program, module_symbol);
    if (path.empty()) return ENOENT;
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) return rc;
    // Nobody else reaps this child (no SIGCHLD handler), so the id still names it here.
    int fd = detail::PidfdOpen(pid);
    if (fd < 0) {
        int err = errno;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return err;
    }
    child.pid_ = pid;
    child.pidfd_ = fd;
    return 0;
}

std::optional<int> ExitCode(Child& child) {
    if (child.exit_ || child.pidfd_ < 0) return child.exit_;
    child.exit_ = Reap(child.pidfd_);
    return child.exit_;
}

std::optional<int> WaitExit(Child& child, int ms) {
    if (child.exit_ || child.pidfd_ < 0) return child.exit_;
    long deadline = NowMs() + ms;
    for (;;) {
        int wait_ms = -1;
        if (ms >= 0) {
            long left = deadline - NowMs();
            wait_ms = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd p{child.pidfd_, POLLIN, 0};
        int rc = poll(&p, 1, wait_ms);
        if (rc > 0) return ExitCode(child);
        if (rc == 0) return std::nullopt;
        if (errno != EINTR) return ExitCode(child);
    }
}

bool Kill(Child& child) {
    if (child.pidfd_ < 0) return false;
    if (child.exit_) return true;
    if (detail::PidfdSendSignal(child.pidfd_, SIGKILL) == 0) return true;
    // ESRCH: it has already ended (and waits to be reaped).
    return errno == ESRCH;
}

int EncodeResultExit(int result) {
    return result & 0xFF;
}

int DecodeResultExit(int exit_code) {
    // -319 ... -306 leave as their low bytes 193 ... 206.
    if (exit_code >= 193 && exit_code <= 206) return exit_code - 512;
    return exit_code;
}

}  // namespace plat::proc
