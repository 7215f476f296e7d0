// The agent's life: start, hand-shake, forwarding of one request, and the stop.
#include "linkengine/session/comm_proxy.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "linkengine/records/text_util.h"
#include "linkengine/session/message.h"
#include "linkengine/transport/ml_factory.h"
#include "linkengine/transport/ml_memory.h"
#include "linkengine/transport/port_name.h"
#include "platform/proc_paths.h"

namespace {

// Any object of this library: its address tells the program search where the library lies.
const char kEngineAnchor = 0;

constexpr int kPollMs = 10;          // while waiting for the agent's window
constexpr int kResultPollMs = 50;    // while waiting for a result (the lane's own step)
constexpr uint32_t kResultWait = 5;  // seconds per wait for a synchronous result
constexpr uint16_t kBusyState = 4;   // added to the connection state while a request runs

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int SecondsToMs(uint32_t seconds) {
    return static_cast<int>(std::min<int64_t>(int64_t{seconds} * 1000, INT_MAX));
}

ML_Memory* LinkOf(MiddleLayer* ml) {
    return static_cast<ML_Memory*>(ml);
}

bool Running(plat::proc::Child& child) {
    return child.Valid() && !plat::proc::ExitCode(child).has_value();
}

// A killed agent is reaped at once, so none outlives its handle as a zombie.
void KillAndReap(plat::proc::Child& child) {
    if (!Running(child)) return;
    plat::proc::Kill(child);
    plat::proc::WaitExit(child, 1000);
}

}  // namespace

CommProxy::CommProxy(HXCOMM_HTInfo* ht, HXCOMM_Param* param, const char* log)
    : CommTerm(nullptr, log), ht_{}, param_{} {
    if (ht) ht_ = *ht;
    if (param) param_ = *param;
}

CommProxy::~CommProxy() {
    TerminateApp(10);
    control_.Close();
}

void CommProxy::CreateCmdLine(char* out, int /*server*/) const {
    if (!out) return;
    hxr::CopyText(out, kCmdLineSize, FormatPortName(ht_).c_str());
}

std::string CommProxy::AgentProgram(int server) const {
    return FindAgentProgram(server ? kListenerProgram : kClientAgentProgram);
}

std::string FindAgentProgram(const char* name) {
    // Beside the program, beside the engine library (a build folder), in the installed agents'
    // folder relative to the engine library, then on PATH.
    return plat::proc::FindProgramIn(
        name, plat::proc::ProgramSearchDirs(&kEngineAnchor, HXR_AGENTS_FROM_LIBDIR));
}

HXCOMM_RESULT CommProxy::CreateApp(int server, uint32_t seconds, int listen_arg) {
    TerminateApp(seconds);
    char port_name[kCmdLineSize];
    CreateCmdLine(port_name, server);
    Initialize();

    const std::string program = AgentProgram(server);
    if (program.empty() || plat::proc::Spawn(program, {port_name}, agent_, &kEngineAnchor) != 0) {
        agent_.Close();
        return HXCOMM_OTHER;
    }

    WaitForAgentWindow(SecondsToMs(seconds), server);
    const plat::msg::HWND window = plat::msg::FindWindowOf(agent_.Pid(), kAgentWindowClass);
    if (window == 0) return ReapFailedAgent(seconds);

    agent_window_ = window;
    if (!OpenLink(server, listen_arg)) {
        TerminateApp(seconds);
        return HXCOMM_OTHER;
    }
    for (uint32_t i = 0; i < seconds; ++i) {
        if (plat::msg::SendMessage(agent_window_, WM_AGENT_READY, 0, 0) == kAgentReadyAnswer) {
            listening_ = server != 0;
            // A process that has ended by now is still a zombie to open, so the watch sees it.
            agent_watch_.Start(agent_.Pid(), [this] { OnAgentEnd(); });
            return HXCOMM_OK;
        }
        SleepMs(1000);
    }
    TerminateApp(seconds);
    return HXCOMM_OTHER;
}

void CommProxy::WaitForAgentWindow(int ms, int server) {
    char port_name[kCmdLineSize];
    CreateCmdLine(port_name, server);
    const std::string link_name = AgentLinkName(port_name, server != 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (plat::msg::FindWindowOf(agent_.Pid(), kAgentWindowClass) != 0) return;
        if (!Running(agent_)) return;
        if (std::chrono::steady_clock::now() >= deadline) return;
        // The agent announces its window in the link block it made first.
        ML_Memory::WaitAgentWindow(link_name.c_str(), kPollMs);
    }
}

HXCOMM_RESULT CommProxy::ReapFailedAgent(uint32_t seconds) {
    for (uint32_t i = 0; i < seconds; ++i) {
        if (!Running(agent_)) break;
        plat::proc::Kill(agent_);
        SleepMs(1000);
    }
    KillAndReap(agent_);
    HXCOMM_RESULT result = HXCOMM_OTHER;
    if (const auto code = plat::proc::ExitCode(agent_)) {
        const int decoded = plat::proc::DecodeResultExit(*code);
        if (decoded >= HXCOMM_NOTINITIALISED && decoded <= HXCOMM_OTHER) result = decoded;
    }
    agent_window_ = 0;
    agent_.Close();
    return result;
}

bool CommProxy::OpenLink(int server, int listen_arg) {
    HXCOMM_HTInfoMemory info{};
    info.info.cradle_type = HXCOMM_CRADLE_MEMORY;
    char port_name[kCmdLineSize];
    CreateCmdLine(port_name, server);
    hxr::CopyText(info.memory_name, AgentLinkName(port_name, server != 0).c_str());
    ml_ = ML_Factory::Create(&info.info);
    if (!ml_) return false;

    control_.OpenForClient(agent_.Pid());
    // The agent made the block before its window; a link that cannot be opened is a broken
    // agent, not one to talk to.
    if (ml_->Connect(1) != 0) return false;
    SetMaxSendSizeFromML();

    ML_Memory* link = LinkOf(ml_);
    const MemoryLinkLock hold(*link);
    bool sent = link->Send(reinterpret_cast<const char*>(&param_), kAgentParamSize, 0) ==
                static_cast<long>(kAgentParamSize);
    if (sent && server) {
        const auto v = static_cast<uint32_t>(listen_arg);
        const char arg[kListenArgSize] = {static_cast<char>(v), static_cast<char>(v >> 8),
                                          static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        sent = link->Send(arg, kListenArgSize, 0) == static_cast<long>(kListenArgSize);
    }
    return sent;
}

HXCOMM_RESULT CommProxy::TerminateApp(uint32_t seconds) {
    // An agent stopped on purpose is no news for the caller; from here on only this thread
    // looks at the process.
    agent_watch_.Stop();
    if (agent_window_ == 0) return HXCOMM_NOTCONNECT;
    // Returns when the agent has stopped serving (about 10 s at most).
    plat::msg::SendMessage(agent_window_, plat::msg::WM_CLOSE, 0, 0);
    if (!plat::proc::WaitExit(agent_, SecondsToMs(seconds)).has_value()) plat::proc::Kill(agent_);
    for (uint32_t i = 0; i < seconds; ++i) {
        if (!Running(agent_)) break;
        plat::proc::Kill(agent_);
        SleepMs(1000);
    }
    KillAndReap(agent_);

    agent_window_ = 0;
    agent_.Close();
    agent_ended_ = false;
    pending_event_ = 0;
    control_.Close();
    if (ml_) {
        ml_->Disconnect(1);
        ML_Factory::Release(ml_);
        ml_ = nullptr;
    }
    return HXCOMM_OK;
}

HXCOMM_RESULT CommProxy::SendMess(CMessage* m, uint32_t seconds) {
    if (agent_window_ == 0 || !ml_) return HXCOMM_NOTCONNECT;
    ML_Memory* link = LinkOf(ml_);

    {
        const MemoryLinkLock hold(*link);
        // Checked under the lock that OnAgentEnd takes too: either the agent's end is known
        // here, or OnAgentEnd finds this request in the lane and reports it.
        if (agent_ended_) return HXCOMM_NETDOWN;
        // Results of an earlier, abandoned request must not be taken for this one's.
        char stale[kResultSize];
        while (link->HasRecvData() && link->Recv(stale, kResultSize, 0) > 0) {
        }
        SetTimeout(seconds);
        if (CommTerm::SendMess(m) != HXCOMM_OK) return HXCOMM_NETDOWN;
        const char trailer[kTrailerSize] = {
            static_cast<char>(seconds), static_cast<char>(seconds >> 8),
            static_cast<char>(seconds >> 16), static_cast<char>(seconds >> 24)};
        if (link->Send(trailer, kTrailerSize, 0) != static_cast<long>(kTrailerSize))
            return HXCOMM_NETDOWN;
        pending_event_ =
            m->IsRequest() ? static_cast<const CRequest*>(m)->GetLevel() : HXCOMM_EV_REQUEST;
    }

    plat::msg::SendMessage(agent_window_, WM_AGENT_KICK, 0, 0);
    if (Asynchronous()) return HXCOMM_WOULDBLOCK;

    ResultBytes got;
    if (WaitResult(got, kResultWait)) return got.Value();
    while (AgentRunning()) {
        plat::msg::SendMessage(agent_window_, WM_AGENT_KICK, 0, seconds);
        if (WaitResult(got, kResultWait)) return got.Value();
    }
    return HXCOMM_NETDOWN;
}

bool CommProxy::WaitResult(ResultBytes& got, uint32_t seconds) {
    ML_Memory* link = LinkOf(ml_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        // The lock is taken only to take bytes that are there, never while waiting for them.
        if (link->HasRecvData()) {
            long n = 0;
            {
                const MemoryLinkLock hold(*link);
                n = link->Recv(got.bytes + got.count, static_cast<long>(kResultSize - got.count),
                               0);
            }
            if (n > 0) got.count += static_cast<size_t>(n);
            if (got.count == kResultSize) return true;
        }
        // A result written just before the end was taken above; none can follow.
        if (agent_ended_ && !link->HasRecvData()) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // Woken by the agent's write; an agent that does not wake is looked at every step.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        link->WaitRecv(std::min<long>(kResultPollMs, std::max<long>(left.count(), 1)));
    }
}

bool CommProxy::AgentRunning() {
    const std::lock_guard<std::mutex> lock(agent_mutex_);
    return Running(agent_);
}

void CommProxy::OnAgentEnd() {
    std::optional<int> code;
    {
        const std::lock_guard<std::mutex> lock(agent_mutex_);
        code = plat::proc::ExitCode(agent_);  // reaped now: no zombie while the caller waits
    }
    agent_ended_ = true;
    // A synchronous request sees the end in WaitResult. An agent that quit by itself (a
    // listener whose loop stopped) has posted its own last event.
    if (!Asynchronous() || (code && (*code == kAgentExitQuit || *code == kAgentExitParentGone))) {
        return;
    }
    int event = HXCOMM_EV_LISTEN_ENDED;
    if (!listening_) {
        // A client's request is reported only while one is open: still in the lane, or taken
        // and marked busy in the control block. An answered one already had its event.
        ML_Memory* link = LinkOf(ml_);
        bool open = false;
        {
            const MemoryLinkLock hold(*link);
            open = link->HasUnreadSend() || (control_.IsConnect() & kBusyState) != 0;
        }
        event = open ? pending_event_.load() : 0;
    }
    if (event != 0) {
        plat::msg::PostMessage(param_.hwnd, NotifyMessage(param_), static_cast<uint64_t>(event),
                               HXCOMM_NETDOWN);
    }
}

HXCOMM_RESULT CommProxy::ResultBytes::Value() const {
    const auto b = [this](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
    return static_cast<HXCOMM_RESULT>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}
