// Helpers of the inter-process tests: a namespace of their own per test, forked helper processes
// and a pipe to step them.
#pragma once

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace ipc_test {

// Gives the test its own HXR_IPC_NS and removes whatever it left in /dev/shm afterwards.
class FreshNamespace {
  public:
    FreshNamespace() {
        static std::atomic<int> counter{0};
        const char* old = std::getenv("HXR_IPC_NS");
        if (old != nullptr) old_ = old;
        ns_ = "t" + std::to_string(getpid()) + "n" + std::to_string(counter++);
        setenv("HXR_IPC_NS", ns_.c_str(), 1);
    }
    ~FreshNamespace() {
        std::string prefix = "hxr." + ns_ + ".";
        if (DIR* dir = opendir("/dev/shm")) {
            while (dirent* e = readdir(dir)) {
                std::string name = e->d_name;
                if (name.rfind(prefix, 0) == 0) unlink(("/dev/shm/" + name).c_str());
            }
            closedir(dir);
        }
        if (old_) {
            setenv("HXR_IPC_NS", old_->c_str(), 1);
        } else {
            unsetenv("HXR_IPC_NS");
        }
    }
    const std::string& ns() const { return ns_; }

  private:
    std::string ns_;
    std::optional<std::string> old_;
};

// One byte at a time in one direction between two processes.
class Pipe {
  public:
    Pipe() {
        if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        for (int fd : fds_) {
            if (fd >= 0) close(fd);
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool Notify(char c = 'x') { return write(fds_[1], &c, 1) == 1; }
    // The next byte, or empty when none came within ms milliseconds.
    std::optional<char> Wait(int ms = 10000) {
        pollfd p{fds_[0], POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return std::nullopt;
        char c;
        if (read(fds_[0], &c, 1) != 1) return std::nullopt;
        return c;
    }

  private:
    int fds_[2];
};

// Runs body in a forked process that exits with its result (no test assertions in there).
inline pid_t Fork(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}

// The forked process's exit code, or -1 when it did not exit normally.
inline int Join(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline void KillAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace ipc_test
