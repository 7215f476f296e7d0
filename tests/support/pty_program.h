// hxrlink on a pseudo-terminal of its own, as a person runs it: what it writes is read back from
// the master side, and keys (Ctrl-C included) are typed into it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tooltest {

// A program on a pseudo-terminal: what it writes is read back from the master side.
class PtyProgram {
  public:
    PtyProgram(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string slave = ::ptsname(master_);
        // Everything the child needs is made before the fork: other threads may hold locks.
        const std::string exe = std::string(HXR_BIN_DIR) + "/hxrlink";
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const std::string dir = cwd.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            const int fd = ::open(slave.c_str(), O_RDWR);
            ::dup2(fd, 0);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~PtyProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    void Type(const std::string& text) { (void)!::write(master_, text.data(), text.size()); }
    // Reads until `text` has appeared on the screen since the last call (or the time is up).
    bool Await(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const size_t at = screen_.find(text, seen_);
            if (at != std::string::npos) {
                seen_ = at + text.size();
                return true;
            }
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 100) == 1) {
                char buf[4096];
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n <= 0) return screen_.find(text, seen_) != std::string::npos;
                screen_.append(buf, static_cast<size_t>(n));
            }
        }
        return false;
    }
    int Wait() {
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            char buf[4096];
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) == 1 && ::read(master_, buf, sizeof buf) > 0) continue;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        }
        return -1;
    }
    const std::string& screen() const { return screen_; }

  private:
    int master_ = -1;
    pid_t pid_ = -1;
    std::string screen_;
    size_t seen_ = 0;
};

}  // namespace tooltest
