// Running the built tools as child processes, with their output captured in files. Shared by
// the test programs that run hxrlink and hxrterm. Every test process gets a message namespace
// of its own (HXR_IPC_NS, inherited by the tools and their agents), so parallel runs never
// meet.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_port.h"
#include "support/spawn_child.h"

extern char** environ;

namespace tooltest {

namespace detail {

inline const bool kOwnNamespace = [] {
    std::random_device rd;
    const std::string ns =
        "tools" + std::to_string(::getpid()) + "x" + std::to_string(rd() % 100000);
    ::setenv("HXR_IPC_NS", ns.c_str(), 1);
    return true;
}();

}  // namespace detail

struct Finished {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
};

class ToolProcess {
  public:
    // Starts HXR_BIN_DIR/program with args in folder cwd; stdout and stderr go to files beside
    // it named after `tag`.
    ToolProcess(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& cwd, const std::string& tag);
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void Signal(int sig) const;
    // Waits at most `limit`; a child still running then is killed (status -1).
    Finished Wait(std::chrono::milliseconds limit = std::chrono::seconds(60));
    std::string Err() const;

  private:
    pid_t pid_ = -1;
    std::filesystem::path out_path_;
    std::filesystem::path err_path_;
};

// Runs a tool to its end.
Finished RunTool(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& cwd);

// A TCP port on 127.0.0.1 that nobody used a moment ago.
using testsupport::FreePort;
using testsupport::WaitListening;

// The process and every process below it (a tool's agents run its links).
std::vector<pid_t> ProcessTree(pid_t pid);

std::string ReadFile(const std::filesystem::path& p);
// Whether the last line of err is hxrlink's error line for `result` ("HXCOMM_NETDOWN (-311)"):
// "hxrlink: <what>: <why> (<result>)"; OneErrorLine also wants it to be the only line.
bool LastErrorLine(const std::string& err, const std::string& result);
bool OneErrorLine(const std::string& err, const std::string& result);
void WriteFile(const std::filesystem::path& p, const std::string& bytes);
std::string RandomBytes(size_t n, unsigned seed);

// Definitions.

inline ToolProcess::ToolProcess(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& cwd, const std::string& tag)
    : out_path_(cwd / (tag + ".out")), err_path_(cwd / (tag + ".err")) {
    (void)detail::kOwnNamespace;
    const std::string exe = std::string(HXR_BIN_DIR) + "/" + program;
    pid_ = testsupport::SpawnWithOutput(exe, args, cwd, out_path_, err_path_);
}

inline ToolProcess::~ToolProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

inline void ToolProcess::Signal(int sig) const {
    if (pid_ > 0) ::kill(pid_, sig);
}

inline Finished ToolProcess::Wait(std::chrono::milliseconds limit) {
    Finished f;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            f.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    f.out = ReadFile(out_path_);
    f.err = ReadFile(err_path_);
    return f;
}

inline std::string ToolProcess::Err() const {
    return ReadFile(err_path_);
}

inline Finished RunTool(const std::string& program, const std::vector<std::string>& args,
                        const std::filesystem::path& cwd) {
    static int counter = 0;
    ToolProcess p(program, args, cwd, "run" + std::to_string(++counter));
    return p.Wait();
}

inline std::vector<pid_t> ProcessTree(pid_t pid) {
    // Parent of every process now, from /proc/N/stat ("N (name) S PPID ..."; the name may hold
    // blanks and parentheses, so the fields are read after the last ')').
    std::vector<std::pair<pid_t, pid_t>> parents;
    std::error_code ec;
    std::filesystem::directory_iterator it("/proc", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& entry = it->path();
        const std::string name = entry.filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadFile(entry / "stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        parents.emplace_back(static_cast<pid_t>(std::stol(name)), parent);
    }
    std::vector<pid_t> tree{pid};
    for (size_t i = 0; i < tree.size(); ++i) {
        for (const auto& [child, parent] : parents) {
            if (parent == tree[i]) tree.push_back(child);
        }
    }
    return tree;
}

// Whole file as bytes; whatever could be read when the file goes away under it (a /proc file
// of a process that just ended reads as an error, which must not throw).
inline std::string ReadFile(const std::filesystem::path& p) {
    std::string bytes;
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        bytes.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

// Descriptors of a process and every process under it, as (descriptor path, target) pairs.
// Processes that end while they are read simply contribute less.
inline std::vector<std::pair<std::filesystem::path, std::filesystem::path>> OpenFiles(pid_t pid) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files;
    for (const pid_t p : ProcessTree(pid)) {
        std::error_code ec;
        std::filesystem::directory_iterator it("/proc/" + std::to_string(p) + "/fd", ec);
        for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            std::error_code link_ec;
            auto target = std::filesystem::read_symlink(it->path(), link_ec);
            if (!link_ec) files.emplace_back(it->path(), std::move(target));
        }
    }
    return files;
}

inline bool LastErrorLine(const std::string& err, const std::string& result) {
    if (err.empty() || err.back() != '\n') return false;
    const size_t start = err.rfind('\n', err.size() - 2);
    const std::string line = err.substr(start == std::string::npos ? 0 : start + 1);
    const std::string tail = " (" + result + ")\n";
    return line.rfind("hxrlink: ", 0) == 0 && line.size() > tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

inline bool OneErrorLine(const std::string& err, const std::string& result) {
    return LastErrorLine(err, result) && err.find('\n') == err.size() - 1;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

}  // namespace tooltest
