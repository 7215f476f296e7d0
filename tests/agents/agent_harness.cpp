/*
 * Provides the surroundings of the agent tests: temporary folders, child programs, terminals over
 * TCP or a serial line, and a window that records notifications. Objects clean up what they start,
 * so scope sets the order: a folder must be declared before the processes that write into it.
 * Settings reach child programs through environment variables of this process, which must be set
 * before the child is spawned. Waiting for events goes through PumpUntil, which serves this
 * thread's messages while it polls.
 */
#include "agent_harness.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "support/spawn_child.h"

extern char** environ;

namespace agenttest {

namespace {

// Every run of the test program gets namespaces of its own, so parallel runs never meet (the
// programs it starts inherit the setting).
const bool kOwnNamespace = [] {
    std::random_device rd;
    const std::string ns = "agt" + std::to_string(::getpid()) + "x" + std::to_string(rd() % 100000);
    ::setenv("HXR_IPC_NS", ns.c_str(), 1);
    return true;
}();

}  // namespace

TempDir::TempDir() {
    (void)kOwnNamespace;
    std::string pattern = (fs::temp_directory_path() / "hxr-agents-XXXXXX").string();
    // mkdtemp replaces the X's in place. On failure path_ stays empty, and the destructor then
    // removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

Process::Process(const std::string& program, const std::vector<std::string>& args,
                 const fs::path& cwd, const std::string& tag)
    : out_path_(cwd / (tag + ".out")), err_path_(cwd / (tag + ".err")) {
    const std::string exe =
        program.find('/') != std::string::npos ? program : std::string(HXR_BIN_DIR) + "/" + program;
    pid_ = testsupport::SpawnWithOutput(exe, args, cwd, out_path_, err_path_);
}

Process::~Process() {
    Kill();
}

void Process::Kill() {
    // The guard matters: kill with 0 or -1 would signal a whole group of processes. Setting pid_
    // to -1 after reaping makes a second call harmless.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

int Process::Wait(std::chrono::milliseconds limit, bool pump) {
    int result = -1;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // An exit with 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
            result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            break;
        }
        // Tested after waitpid, so a process that has already ended reports its status even with a
        // limit of zero.
        if (std::chrono::steady_clock::now() > end) {
            Kill();
            break;
        }
        if (pump) {
            plat::msg::PumpPending();
            plat::msg::WaitMessage(5);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return result;
}

std::string Process::Err() const {
    return ReadFile(err_path_);
}

namespace {

std::vector<std::string> ServeArgs(int port, const fs::path& root, const std::string& name,
                                   const std::vector<std::string>& extra) {
    std::vector<std::string> args{
        "serve", "tcp:127.0.0.1:" + std::to_string(port), "--root", root.string(), "--name", name};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace

Terminal::Terminal(const fs::path& root, const std::string& name, const fs::path& cwd,
                   const std::vector<std::string>& extra)
    : port_(FreePort()),
      process_("hxrterm", ServeArgs(port_, root, name, extra), cwd, "hxrterm-" + name) {
    // port_ is declared before process_ in the class, so the port is chosen before ServeArgs uses
    // it; keep that order. A failed spawn skips the wait for the port.
    ready_ = process_.started() && WaitListening(port_);
}

std::string ReadFile(const fs::path& p) {
    // A file that can't be opened reads as an empty string, the same as an empty file.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string RandomBytes(size_t n, unsigned seed) {
    // The standard fixes the sequence of mt19937, so a seed gives the same bytes in each run.
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With ec, a folder that can't be opened gives an empty list instead of an exception. The
    // iteration order is unspecified, hence the sort.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string PlainBlock(uint16_t number, size_t bytes) {
    // PlainBlock(1, 100) starts 3, 0, then 1, 0 (the number, low byte first) and 101, 0: the
    // length of what follows the four size bytes, one count byte plus 100 literals. The high
    // length byte is fixed at 0, which the limit of 127 allows.
    std::string b = {3,
                     0,
                     static_cast<char>(number),
                     static_cast<char>(number >> 8),
                     static_cast<char>(bytes + 1),
                     0};
    // The size as four bytes, low byte first; with at most 127 bytes the upper three are 0.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(i == 0 ? bytes : 0));
    b.push_back(static_cast<char>(bytes));
    b.append(bytes, 'x');
    return b;
}

HXCOMM_HTInfo SocketPort(uint16_t kind, int port) {
    HXCOMM_HTInfo ht{};
    ht.cradle_type = kind;
    ht.port_no = static_cast<uint16_t>(port);
    std::strcpy(ht.ip_address, "127.0.0.1");
    return ht;
}

HXCOMM_Param Folders(const fs::path& send, const fs::path& recv, HXCOMM_HWND hwnd,
                     uint32_t message) {
    // With the default hwnd of 0 the tests' Connect returns its final result; with a window it
    // returns HXCOMM_WOULDBLOCK and the result comes as an event.
    HXCOMM_Param p{};
    p.hwnd = hwnd;
    p.message = message;
    // snprintf cuts a path that is too long and still terminates it.
    std::snprintf(p.send_folder, sizeof p.send_folder, "%s", send.c_str());
    std::snprintf(p.recv_folder, sizeof p.recv_folder, "%s", recv.c_str());
    return p;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // done() is tested before the clock, so it runs at least once, and once more after the last
    // messages were served. A done() that stays false simply serves messages for the whole limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        plat::msg::PumpPending();
        plat::msg::WaitMessage(10);
    }
    return true;
}

EventWindow::EventWindow() {
    // The handler captures this, so the object must stay at its address until the destructor has
    // destroyed the window.
    hwnd_ = plat::msg::CreateWindow(
        "AgentTestEvents", "events", [this](plat::msg::HWND h, uint32_t m, uint64_t w, int64_t l) {
            if (m != kMessage) return plat::msg::DefWindowProc(h, m, w, l);
            events_.push_back({w, l});
            // Event 9 carries the address of a progress record in its value. The record is copied
            // here, so progress() doesn't depend on that memory later.
            if (w == 9 && l != 0) {
                progress_.push_back(*reinterpret_cast<const HXCOMM_TransProgress*>(l));
            }
            return int64_t{0};
        });
}

EventWindow::~EventWindow() {
    if (hwnd_) plat::msg::DestroyWindow(hwnd_);
}

size_t EventWindow::Count(uint64_t code) const {
    return static_cast<size_t>(std::count_if(events_.begin(), events_.end(),
                                             [&](const Event& e) { return e.code == code; }));
}

size_t EventWindow::Count(uint64_t code, int64_t value) const {
    return static_cast<size_t>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        return e.code == code && e.value == value;
    }));
}

std::vector<uint64_t> EventWindow::Codes() const {
    std::vector<uint64_t> codes;
    for (const Event& e : events_) {
        if (e.code != 9) codes.push_back(e.code);
    }
    return codes;
}

bool EventWindow::WaitFor(uint64_t code, std::chrono::milliseconds limit) {
    // Events are never cleared, so one that came earlier satisfies the wait at once. To wait for a
    // repeat, compare Count before and after.
    return PumpUntil([&] { return Count(code) > 0; }, limit);
}

bool EventWindow::WaitFor(uint64_t code, int64_t value, std::chrono::milliseconds limit) {
    return PumpUntil([&] { return Count(code, value) > 0; }, limit);
}

SerialLine::SerialLine(const TempDir& dir)
    : ports_(dir.path() / "ports"),
      root_(dir.path() / "terminal"),
      local_(dir.path() / "local"),
      relay_(pc_, term_) {
    fs::create_directories(ports_);
    fs::create_directories(root_);
    fs::create_directories(local_);
    // Without both pseudo-terminals there is nothing to link; callers check ok() before going on.
    if (!ok()) return;
    fs::create_symlink(pc_.slave(), ports_ / "COM1");
    fs::create_symlink(term_.slave(), ports_ / "COM2");
    ::setenv("HXR_PORT_DIR", ports_.c_str(), 1);
}

HXCOMM_HTInfo SerialLine::PcEnd() {
    HXCOMM_HTInfo ht{};
    ht.cradle_type = HXCOMM_CRADLE_COM;
    // Port 1 matches the COM1 link made in the constructor; ServeLine takes the other end as
    // com:2.
    ht.port_no = 1;
    return ht;
}

SerialLine::~SerialLine() {
    // Stopped first, while both pseudo-terminals are still open.
    relay_.Stop();
    ::unsetenv("HXR_PORT_DIR");
}

std::unique_ptr<Process> ServeLine(const SerialLine& line, const TempDir& dir,
                                   const std::string& name) {
    auto serve = std::make_unique<Process>(
        "hxrterm",
        std::vector<std::string>{"serve", "com:2", "--root", line.root().string(), "--name", name},
        dir.path(), "serve");
    // A serial line has no listening port to probe, unlike Terminal, so a fixed pause stands in
    // for a readiness check.
    if (serve->started()) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return serve;
}

}  // namespace agenttest
