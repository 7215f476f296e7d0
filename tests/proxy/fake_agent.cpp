/*
 * Turns a second run of the test program into a process that behaves like an agent, and writes the
 * script that starts such a run. Static initializers come first: one silences the process, the
 * other registers a test environment whose SetUp plays the agent and exits before a test can run.
 * When serving, the main thread pumps window messages while a relay thread, started by
 * WM_AGENT_READY, takes requests from the link block, executes them and reports the results.
 * Atomic flags and a condition variable carry kicks, cancels and the shutdown from the window
 * thread to the relay.
 */
#include "fake_agent.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "linkengine/records/text_util.h"
#include "linkengine/session/agent_link.h"
#include "linkengine/session/dmy_window.h"
#include "linkengine/session/message_factory.h"
#include "linkengine/session/messages.h"
#include "linkengine/transport/ml_memory.h"
#include "linkengine/transport/shared_memory.h"
#include "platform/proc_child.h"

namespace fake_agent {
namespace {

// The test program's own command line: argv[0] and argv[1] (the port name).
std::vector<std::string> CommandLine() {
    // The kernel separates the arguments with zero bytes, hence the '\0' delimiter below. Reading
    // them here avoids the need for argv, which a test environment's SetUp is not given.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    return args;
}

// Null in an ordinary test run. A value means that the wrapper script started this process as an
// agent.
const char* Mode() {
    return std::getenv("HXR_FAKE_AGENT");
}

// Before gtest prints anything: a fake agent stays quiet and dies with its parent.
// Every test run gets its own namespace of windows and blocks, inherited by its fake agents.
[[maybe_unused]] const bool kQuiet = [] {
    // Only the tests choose the name, and the final 1 replaces a value already in the environment.
    // A fake agent that built a name from its own pid would end up in another namespace than the
    // tests that started it.
    if (!Mode()) {
        setenv("HXR_IPC_NS", ("proxytest" + std::to_string(getpid())).c_str(), 1);
        return false;
    }
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    // The signal is tied to the thread that started this process, not to the parent process as a
    // whole: the agent is killed as soon as that thread ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    return true;
}();

// OnMessage and Run work on the main thread, Relay, Execute and Hang on relay_. The relay uses the
// link, the control block and the flags, so it has to be joined before any of them is destroyed;
// Run does this before it returns.
class Agent : public DmyWindow {
  public:
    Agent(bool server, bool stubborn) : server_(server), stubborn_(stubborn) {}

    int Run(const std::string& port_name, const std::string& program) {
        control_.OpenForServer();
        link_name_ = AgentLinkName(port_name, server_);
        link_ = std::make_unique<ML_Memory>(link_name_.c_str());
        // A result other than 0 ends the run with HXCOMM_INUSE packed into the exit code, before a
        // window or a relay exists.
        if (link_->Sniff(1) != 0) return plat::proc::EncodeResultExit(HXCOMM_INUSE);
        Describe(kStartEntry, "cmd=" + port_name + " link=" + link_name_ + " prog=" + program);
        // The window comes last, so whoever can find it also finds the control block opened and
        // the start entry described.
        if (!Create(nullptr, link_name_.c_str())) return plat::proc::EncodeResultExit(HXCOMM_OTHER);
        plat::msg::Msg msg;
        while (plat::msg::GetMessage(msg)) plat::msg::DispatchMessage(msg);
        // After a WM_CLOSE the relay is already joined and this does nothing. If the loop ended
        // another way, the relay must stop here, before the link it reads from is disconnected.
        StopRelay();
        link_->Disconnect(1);
        return 0;
    }

    int64_t OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam,
                      int64_t lparam) override {
        switch (message) {
            case WM_AGENT_READY:
                // A repeated WM_AGENT_READY gets the same answer but no second relay: assigning to
                // a thread that is still joinable would terminate the process.
                if (!relay_.joinable()) relay_ = std::thread([this] { Relay(); });
                return kAgentReadyAnswer;
            case WM_AGENT_KICK:
                Wake();
                return 0;
            case WM_AGENT_CANCEL:
                // Only Hang sets busy_. Refusing a cancel at other times keeps cancel_ from
                // staying set and ending a later hanging request as soon as it starts.
                if (!busy_.load()) return HXCOMM_INCOMPLETE;
                cancel_.store(true);
                Wake();
                return HXCOMM_OK;
            case plat::msg::WM_CLOSE:
                // Returning without the base class keeps both the window and the relay alive, so
                // the agent goes on serving.
                if (stubborn_) return 0;
                // The relay is joined before the base class handles the close. The join blocks
                // this loop only briefly, because StopRelay also releases a request that hangs.
                StopRelay();
                break;
            case plat::msg::WM_DESTROY:
                // Makes GetMessage in Run return false, which ends the loop and leads to exit code
                // 0.
                plat::msg::PostQuitMessage(0);
                return 0;
        }
        return DmyWindow::OnMessage(hwnd, message, wparam, lparam);
    }

  private:
    void Describe(int entry, const std::string& text) {
        // Without entries to write to, the text is dropped.
        if (HXCOMM_FileInfo* files = control_.FileEntries()) {
            hxr::CopyText(files[entry].filename, text.c_str());
        }
    }

    // woken_ remembers a kick that arrives while the relay is busy with a request, so the next
    // Sleep returns at once instead of missing it. Several kicks before that Sleep count as one.
    void Wake() {
        std::lock_guard<std::mutex> hold(lock_);
        woken_ = true;
        wake_.notify_all();
    }

    // Both flags are set before the wake-up, because the relay reads running_ as soon as Sleep
    // returns. cancel_ is needed as well, since Hang polls it and does not wait on wake_. A second
    // call is harmless thanks to the joinable check.
    void StopRelay() {
        running_.store(false);
        cancel_.store(true);
        Wake();
        if (relay_.joinable()) relay_.join();
    }

    // Waits for a kick (or 100 ms); false once shutting down.
    bool Sleep() {
        std::unique_lock<std::mutex> hold(lock_);
        // Whether the wait ended by a kick or by time does not matter: the relay looks at the link
        // in both cases, so a request sent without a kick is still picked up after about 100 ms.
        wake_.wait_for(hold, std::chrono::milliseconds(100), [this] { return woken_; });
        woken_ = false;
        return running_.load();
    }

    void Relay() {
        HXCOMM_Param param{};
        char arg[4] = {};
        // The parameters travel over the same link as the requests, so they have to be taken off
        // first and in this order: the HXCOMM_Param, then four more bytes for a listening agent.
        // For the other kind arg stays zero and is described as listen=0.
        link_->Lock();
        link_->Recv(reinterpret_cast<char*>(&param), sizeof param, 0);
        if (server_) link_->Recv(arg, sizeof arg, 0);
        link_->Unlock();
        int32_t listen_arg;
        std::memcpy(&listen_arg, arg, 4);
        Describe(kParamEntry, "hwnd=" + std::to_string(param.hwnd) +
                                  " msg=" + std::to_string(param.message) +
                                  " send=" + param.send_folder + " recv=" + param.recv_folder +
                                  " listen=" + std::to_string(listen_arg));
        while (Sleep()) {
            unsigned char buf[4096];
            link_->Lock();
            const long n = link_->Recv(reinterpret_cast<char*>(buf), sizeof buf, 0);
            link_->Unlock();
            // A request has at least a two-byte type and a four-byte timeout. Anything shorter,
            // including an empty link, sends the relay back to sleep.
            if (n < 6) continue;
            // The type is stored low byte first: the bytes 0x34 0x12 give 0x1234. The fields of
            // the message follow from buf + 2.
            CMessage* m =
                MessageFactory::CreateMessage(static_cast<uint16_t>(buf[0] | buf[1] << 8));
            if (!m) continue;
            m->Deserialize(buf + 2, buf + n);
            uint32_t timeout = 0;
            // The timeout stands right behind the message, and GetSize counts the type bytes too.
            // For a message of 20 bytes it is read at offset 20 if at least 24 bytes came; with
            // fewer it stays 0.
            if (m->GetSize() + 4 <= n) std::memcpy(&timeout, buf + m->GetSize(), 4);
            // Read now because the message is released before the result is reported.
            const int level = static_cast<CRequest*>(m)->GetLevel();
            const HXCOMM_RESULT result = Execute(m, timeout);
            MessageFactory::ReleaseMessage(m);
            // The parameters decide the way back. Without a window the result goes into the link
            // as four bytes; with one it is posted as the lparam, and the level of the request as
            // the wparam.
            if (param.hwnd == 0) {
                const int32_t r = result;
                link_->Lock();
                link_->Send(reinterpret_cast<const char*>(&r), 4, 0);
                link_->Unlock();
            } else {
                plat::msg::PostMessage(param.hwnd, param.message, static_cast<uint64_t>(level),
                                       result);
            }
        }
    }

    // The first cast that succeeds decides, so a type derived from another one in this chain has
    // to be tested before its base. A message that matches none still returns HXCOMM_OK, but
    // leaves the previous description in place.
    HXCOMM_RESULT Execute(CMessage* m, uint32_t timeout) {
        const std::string t = " timeout=" + std::to_string(timeout);
        if (auto* r = dynamic_cast<ReqConnect*>(m)) {
            control_.SetHTName("FAKE-HT");
            control_.IsConnect(1);
            // Discovery requests pass the same cast as connects, so only the type number tells the
            // two apart.
            Describe(kRequestEntry,
                     (m->GetType() == kTypeReqDiscovery ? "discovery v=" : "connect v=") +
                         std::to_string(r->GetVersion()) + t);
        } else if (dynamic_cast<ReqDisconnect*>(m)) {
            control_.IsConnect(0);
            Describe(kRequestEntry, "disconnect" + t);
        } else if (auto* f = dynamic_cast<ReqFindFile*>(m)) {
            // The listing fills entries 0 to 2, F0.TXT with 100 bytes up to F2.TXT with 102, well
            // away from the entries that hold the descriptions.
            HXCOMM_FileInfo* files = control_.FileEntries();
            for (int i = 0; i < 3; ++i) {
                files[i] = HXCOMM_FileInfo{};
                files[i].attribute = 2;
                files[i].filesize = static_cast<uint64_t>(100 + i);
                std::snprintf(files[i].filename, sizeof files[i].filename, "F%d.TXT", i);
            }
            *control_.FileCount() = 3;
            Describe(kRequestEntry, std::string("find ") + f->GetPath() + t);
        } else if (auto* p = dynamic_cast<MacPutFile*>(m)) {
            Describe(kRequestEntry, std::string("macput ") + p->GetLocalPath() + " > " +
                                        p->GetRemotePath() +
                                        " ow=" + std::to_string(p->GetOverwrite()) +
                                        " cf=" + std::to_string(p->GetCreateFolder()) + t);
        } else if (auto* q = dynamic_cast<ReqPutFile*>(m)) {
            Describe(kRequestEntry, std::string("put ") + q->GetPath() +
                                        " attr=" + std::to_string(q->GetAttributes()) +
                                        " size=" + std::to_string(q->GetFileSize()) + t);
        } else if (auto* g = dynamic_cast<MacGetFile*>(m)) {
            Describe(kRequestEntry,
                     std::string("macget ") + g->GetRemotePath() + " > " + g->GetLocalPath() + t);
        } else if (auto* r2 = dynamic_cast<ReqRenameFile*>(m)) {
            Describe(kRequestEntry,
                     std::string("rename ") + r2->GetOldPath() + " > " + r2->GetNewPath() + t);
        } else if (auto* d = dynamic_cast<ReqRemoveFile*>(m)) {
            Describe(kRequestEntry, std::string("remove ") + d->GetPath() + t);
        } else if (auto* s = dynamic_cast<ReqStopServer*>(m)) {
            Describe(kRequestEntry, "stop " + std::to_string(s->GetResult()) + t);
        } else if (auto* sd = dynamic_cast<ReqSendData*>(m)) {
            // The data is read as text up to its first zero byte, so a sender has to end it with
            // one.
            Describe(kRequestEntry, "data " + std::to_string(sd->GetId()) + " " +
                                        reinterpret_cast<const char*>(sd->Data()) + t);
        } else if (auto* sm = dynamic_cast<ReqSendMessage*>(m)) {
            Describe(kRequestEntry, "message " + std::to_string(sm->GetA()) + t);
            // The request is described before it hangs, so a test can see that it has arrived
            // while it is still running.
            if (sm->GetA() == 1) return Hang();
            return static_cast<HXCOMM_RESULT>(sm->GetB());
        }
        return HXCOMM_OK;
    }

    // A request that only a cancel (or the end of the agent) finishes.
    HXCOMM_RESULT Hang() {
        // The old state is kept and put back at the end: a connected agent shows 1, then 5 while
        // it hangs, then 1 again.
        const uint16_t state = control_.IsConnect();
        control_.IsConnect(static_cast<uint16_t>(state | 4));
        busy_.store(true);
        while (!cancel_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // busy_ drops before cancel_ is cleared. In the reverse order a late cancel could still be
        // accepted after the clearing, stay set and end the next hanging request at once.
        busy_.store(false);
        cancel_.store(false);
        control_.IsConnect(state);
        return HXCOMM_CANCELED;
    }

    const bool server_;
    const bool stubborn_;
    std::string link_name_;
    SharedMemory control_;
    std::unique_ptr<ML_Memory> link_;
    std::thread relay_;
    std::atomic<bool> running_{true};
    // Written by the relay and read by the window thread to decide whether a cancel has anything
    // to act on.
    std::atomic<bool> busy_{false};
    std::atomic<bool> cancel_{false};
    std::mutex lock_;
    std::condition_variable wake_;
    // Guarded by lock_, unlike the atomic flags above.
    bool woken_ = false;
};

int RunAgent(const std::string& mode) {
    const std::vector<std::string> args = CommandLine();
    const std::string port_name = args.size() > 1 ? args[1] : "";
    const char* program_env = std::getenv("HXR_FAKE_PROGRAM");
    const std::string program = program_env ? program_env : "";
    if (mode.rfind("exit:", 0) == 0)
        return plat::proc::EncodeResultExit(std::atoi(mode.c_str() + 5));
    // The process stays alive without a window, so a caller sees neither an exit code nor
    // something to send messages to until the minute is over.
    if (mode == "nowindow") {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    if (mode == "silent") {
        // Answers every message with 0, WM_AGENT_READY and WM_CLOSE included.
        struct Silent : DmyWindow {
            int64_t OnMessage(plat::msg::HWND, uint32_t, uint64_t, int64_t) override { return 0; }
        } window;
        // Silent posts no quit message, not even on WM_DESTROY, so the loop below goes on until
        // the process is killed.
        window.Create(nullptr, "silent");
        plat::msg::Msg msg;
        while (plat::msg::GetMessage(msg)) plat::msg::DispatchMessage(msg);
        return 0;
    }
    // The program name, not the mode, decides whether this is the listening agent. Any mode not
    // handled above ends up here and serves.
    Agent agent(program == kListenerProgram, mode == "stubborn");
    return agent.Run(port_name, program);
}

// Runs the fake agent in place of the tests when this process was started as one.
class FakeAgentEnvironment : public ::testing::Environment {
  public:
    // _exit leaves at once with the agent's code: no test runs, and neither gtest's summary nor
    // static destructors follow.
    void SetUp() override {
        if (const char* mode = Mode()) _exit(RunAgent(mode));
    }
};

// Registering in an initializer puts the environment in place before the tests are run. gtest
// takes ownership of the object and deletes it.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new FakeAgentEnvironment);

}  // namespace

std::string MakeAgentScript(const std::string& folder, const std::string& program,
                            const std::string& mode) {
    char self[4096] = {};
    // readlink writes no terminating zero, so the path is later built from the returned length. On
    // failure the caller gets an empty path and no script is written.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    const std::string path = folder + "/" + program;
    std::ofstream out(path, std::ios::trunc);
    // exec replaces the shell, so the process id the caller started is the agent's own, and "$@"
    // hands on the port name. The values stand in single quotes and must not contain one
    // themselves.
    out << "#!/bin/sh\nHXR_FAKE_AGENT='" << mode << "' HXR_FAKE_PROGRAM='" << program << "' exec '"
        << std::string(self, static_cast<size_t>(n)) << "' \"$@\"\n";
    // Closing flushes the text and gives up write access. Linux refuses to execute a file that is
    // still open for writing.
    out.close();
    chmod(path.c_str(), 0755);
    return path;
}

}  // namespace fake_agent
