// Runs the built service as a process in a folder of its own, beside the stand-in application
// (or the real one), with a datagram socket of the test as its NOTIFY_SOCKET.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Gives a test one object, ServiceRun, that owns a scratch folder, a notification socket and the
// child process. SetEnv() only records changes, so it has to come before Start(), which builds the
// child's environment, sends its output to files in the folder and spawns it. From then on the
// test follows the run through NextNotify(), Err() and WaitRecord(). WaitExit() reaps the child;
// the destructor kills one that is still there, then removes the folder.
extern char** environ;

namespace servicetest {

namespace fs = std::filesystem;

// The initializer runs before main, so processes started by the tests inherit this namespace
// unless SetEnv() gives another. Being inline, the variable is one object for the whole program
// and sets the name once.
inline const bool kOwnNamespace = [] {
    std::random_device rd;
    const std::string ns = "svc" + std::to_string(::getpid()) + "x" + std::to_string(rd() % 100000);
    ::setenv("HXR_IPC_NS", ns.c_str(), 1);
    return true;
}();

// A file that does not exist reads as empty text, which lets callers poll for output before it has
// been created.
inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Waits (polling, generously) until pred() holds.
template <typename Pred>
bool WaitFor(Pred pred, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look after the deadline, so that the condition is tested at least once even with ms
    // = 0.
    return pred();
}

class ServiceRun {
  public:
    // `application` is copied as HxrTransfer beside a copy of the service (empty: no
    // application); with `from_build` the service runs from the build folder beside the real
    // application instead.
    explicit ServiceRun(const std::string& application, bool from_build = false) {
        // A writable array, because mkdtemp() replaces the X characters in place.
        char tmpl[] = "/tmp/hxr-svc-XXXXXX";
        dir_ = mkdtemp(tmpl);
        program_ =
            from_build ? fs::path(HXR_BIN_DIR) / "HxrTransferService" : dir_ / "HxrTransferService";
        if (!from_build) {
            fs::copy_file(fs::path(HXR_BIN_DIR) / "HxrTransferService", program_);
            if (!application.empty()) fs::copy_file(application, dir_ / "HxrTransfer");
        }
        notify_path_ = dir_ / "notify";
        // Close-on-exec keeps the test's end of the socket out of the child, which reaches it by
        // path.
        notify_fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", notify_path_.c_str());
        // Bound here, before Start(), so that even the earliest notification finds the socket and
        // is queued until NextNotify() reads it.
        bind(notify_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        env_["NOTIFY_SOCKET"] = notify_path_.string();
        env_["STANDIN_RECORD"] = Record().string();
    }
    ~ServiceRun() {
        // WaitExit() sets pid_ to -1 once it has reaped the child, so an id that may since belong
        // to another process is not killed.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        // The stand-in may outlive a failed test: end it by the id it recorded.
        for (const std::string& line : Lines(ReadFile(Record()))) {
            if (line.rfind("pid ", 0) == 0) kill(std::atoi(line.c_str() + 4), SIGKILL);
        }
        if (notify_fd_ >= 0) close(notify_fd_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A copy would kill the same process, close the same descriptor and remove the same folder a
    // second time.
    ServiceRun(const ServiceRun&) = delete;
    ServiceRun& operator=(const ServiceRun&) = delete;

    const fs::path& Dir() const { return dir_; }
    fs::path Record() const { return dir_ / "record.txt"; }
    std::string Err() const { return ReadFile(dir_ / "err.txt"); }
    void SetEnv(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            env_[name] = *value;
        } else {
            env_.erase(name);
            // Leaving env_ is not enough, since the test's own environment is passed on too;
            // unset_ filters the name out there. A later SetEnv() with a value still takes effect,
            // because Start() adds env_ unfiltered.
            unset_.push_back(name);
        }
    }

    // Starts the service; `stray_fd` (when >= 0) is handed to it as an inherited descriptor.
    bool Start(const std::vector<std::string>& args = {}, int stray_fd = -1) {
        std::vector<std::string> env_text;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            // Inherited entries that env_ replaces are left out, so the child does not get the
            // same name twice.
            bool dropped = env_.count(name) > 0;
            for (const std::string& u : unset_) dropped = dropped || u == name;
            if (!dropped) env_text.push_back(entry);
        }
        for (const auto& [k, v] : env_) env_text.push_back(k + "=" + v);
        std::vector<char*> envp;
        // The pointers lead into the strings of env_text, so that vector must be complete by now:
        // growing it later could move the strings.
        for (auto& e : env_text) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argv_text{program_.string()};
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argv_text) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child sees the descriptor as number 5, whatever its number here. The duplicate does
        // not carry close-on-exec and so survives the exec.
        if (stray_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stray_fd, 5);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0;
    }

    pid_t Pid() const { return pid_; }
    bool Signal(int sig) const { return kill(pid_, sig) == 0; }

    // The exit status (or 128 + signal) once the service ends within ms; empty otherwise.
    std::optional<int> WaitExit(int ms) {
        std::optional<int> status;
        WaitFor(
            [&] {
                int st = 0;
                // WNOHANG makes waitpid() return 0 while the child runs, so WaitFor() keeps the
                // time limit.
                if (waitpid(pid_, &st, WNOHANG) != pid_) return false;
                pid_ = -1;
                // An end by SIGKILL, signal 9, is reported as 137.
                status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                return true;
            },
            ms);
        return status;
    }

    // The next notification within ms, or empty.
    std::optional<std::string> NextNotify(int ms) {
        pollfd p{notify_fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return std::nullopt;
        char buf[4096];
        // One recv() takes one datagram, so messages are not joined; anything beyond 4096 bytes of
        // a message is lost.
        const ssize_t n = recv(notify_fd_, buf, sizeof(buf), 0);
        if (n < 0) return std::nullopt;
        return std::string(buf, static_cast<size_t>(n));
    }

    // Waits until the record has `line`.
    bool WaitRecord(const std::string& line, int ms) const {
        return WaitFor(
            [&] {
                // The file is read afresh on each poll, and a line must match as a whole, not just
                // contain the text.
                for (const std::string& l : Lines(ReadFile(Record()))) {
                    if (l == line) return true;
                }
                return false;
            },
            ms);
    }

  private:
    fs::path dir_;
    fs::path program_;
    fs::path notify_path_;
    int notify_fd_ = -1;
    pid_t pid_ = -1;
    std::map<std::string, std::string> env_;
    std::vector<std::string> unset_;
};

}  // namespace servicetest
