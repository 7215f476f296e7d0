#include "service/host/application.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/proc_pidfd.h"
#include "platform/sys_error.h"
#include "service/host/service_texts.h"

namespace hxr::service {
namespace {

// Takes a variable out of the environment for the life of the object.
class WithoutVariable {
  public:
    explicit WithoutVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
            unsetenv(name);
        }
    }
    ~WithoutVariable() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }
    WithoutVariable(const WithoutVariable&) = delete;
    WithoutVariable& operator=(const WithoutVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

// 0 when path is an executable regular file, else the errno value that says why not.
int CheckExecutable(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return EACCES;
    if (access(path.c_str(), X_OK) != 0) return errno;
    return 0;
}

}  // namespace

int Application::Start(const std::string& folder) {
    path_ = folder + "/" + std::string(kApplicationFile);
    if (int err = CheckExecutable(path_)) return plat::FromErrno(err);
    int err;
    {
        WithoutVariable no_notify("NOTIFY_SOCKET");
        err = plat::proc::Spawn(path_, {std::string(kApplicationSwitch)}, child_);
    }
    if (err != 0) return plat::FromErrno(err);
    // The child is not reaped before Ended() or WaitEnd(), so its id still names it here.
    end_fd_ = plat::UniqueFd(plat::proc::detail::PidfdOpen(child_.Pid()));
    if (!end_fd_.valid()) {
        const int open_err = errno;
        plat::proc::Kill(child_);
        plat::proc::WaitExit(child_, -1);
        return plat::FromErrno(open_err);
    }
    return 0;
}

std::optional<Ending> Application::Peek() {
    // WNOWAIT: learn how it ended and leave the reaping to the child's holder.
    siginfo_t info{};
    int rc;
    do {
        rc = waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(end_fd_.get()), &info,
                    WEXITED | WNOHANG | WNOWAIT);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 || info.si_pid == 0) return std::nullopt;
    Ending e;
    e.by_signal = info.si_code != CLD_EXITED;
    e.value = info.si_status;
    return e;
}

std::optional<Ending> Application::Ended() {
    if (ending_ || !end_fd_.valid()) return ending_;
    ending_ = Peek();
    if (ending_) plat::proc::ExitCode(child_);
    return ending_;
}

std::optional<Ending> Application::WaitEnd(int ms) {
    if (ending_ || !end_fd_.valid()) return ending_;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{end_fd_.get(), POLLIN, 0};
        const int rc = poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (rc > 0 || (rc < 0 && errno != EINTR)) return Ended();
        if (rc == 0) return std::nullopt;
    }
}

int Application::Kill() {
    if (plat::proc::Kill(child_)) return 0;
    return plat::FromErrno(errno);
}

}  // namespace hxr::service
