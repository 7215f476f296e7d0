#include "agents/agent/client_agent.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "linkengine/session/agent_link.h"
#include "linkengine/session/message_handle.h"
#include "linkengine/session/messages.h"
#include "linkengine/transport/middle_layer.h"

namespace agents {

namespace {

namespace msg = plat::msg;

// Thread message that wakes the relay thread.
constexpr uint32_t kWakeUp = msg::WM_USER + 0x201;
constexpr uint16_t kBusy = 4;
constexpr int kIdlePollMs = 20;
// The step of a receive on the link that finds nothing.
constexpr int kLanePollMs = 50;

uint16_t ReadU16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t ReadU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

}  // namespace

void ClientAgent::CreateSession(MiddleLayer* terminal, const char* log_path) {
    client_ = std::make_unique<CommClient>(terminal, log_path);
    client_->SetListingTargets(Control().FileCount(), &free_space_, Control().FileEntries());
}

void ClientAgent::DeleteSession() {
    client_.reset();
}

int64_t ClientAgent::OnAgentMessage(uint32_t message, uint64_t, int64_t, bool* handled) {
    switch (message) {
        case WM_AGENT_KICK:
            *handled = true;
            WakeUp();
            return 0;
        case WM_AGENT_CANCEL:
        case msg::WM_LBUTTONDOWN:
            *handled = true;
            return CancelRequest();
        default:
            return 0;
    }
}

void ClientAgent::WakeUp() {
    if (!WorkerExists() || wake_ups_.load() >= kMaxWakeUps) return;
    if (PostToWorker(kWakeUp)) ++wake_ups_;
}

HXCOMM_RESULT ClientAgent::CancelRequest() {
    return busy_.load() && client_ ? client_->Cancel() : HXCOMM_INCOMPLETE;
}

void ClientAgent::StopSession() {
    CancelRequest();
    // An idle worker waiting on the link sees the stop now, not after its idle steps.
    Link().WakeOwnWait();
}

void ClientAgent::NudgeSession() {
    if (Terminal()) Terminal()->Cancel();
}

void ClientAgent::AfterWorker() {
    if (Terminal()) Terminal()->Disconnect(1);
}

void ClientAgent::Log(const char* text) {
    client_->Log().Output(text);
}

void ClientAgent::PublishState() {
    Control().SetHTName(client_->HTName());
    const uint16_t state = client_->IsConnect() ? 1 : 0;
    Control().IsConnect(state);
    char line[32];
    std::snprintf(line, sizeof line, "IsConnect[%d]\r\n", state);
    Log(line);
}

void ClientAgent::DropType() {
    fill_ -= 2;
    std::memmove(buf_, buf_ + 2, static_cast<size_t>(fill_));
}

void ClientAgent::WorkerMain() {
    ReadStartRecords(nullptr);
    InitProgress(Params().show_dialog, &client_->Log());
    client_->NotifyDefaultPath(Params().send_folder, Params().recv_folder);
    client_->SetTime(Params().time_set);
    ServeRequests();
    // A message the session still holds lives in this thread's slot: it is given back here,
    // not by the window thread that deletes the session.
    client_->ReleaseTmpMessage();
}

void ClientAgent::ServeRequests() {
    for (;;) {
        timeout_ = kDefaultTimeout;
        idle_ = kIdleRounds;
        while (Running() && ServeOne()) {
        }
        if (Running() && Control().IsConnect() != 0) KeepAlive();
        if (wake_ups_.load() == 0 && !NextThreadMessage()) return;
        if (!DrainThreadMessages()) return;
        wake_ups_ = 0;
    }
}

bool ClientAgent::ServeOne() {
    Taken taken = TakeRequest();
    switch (taken.kind) {
        case Taken::Kind::kNothing:
            return AwaitRequest(taken.lane_empty);
        case Taken::Kind::kSkipped:
            return true;
        case Taken::Kind::kBroken:
            PublishState();
            return false;
        case Taken::Kind::kRequest:
            break;
    }
    return ReportRequest(RunRequest(taken.type, std::move(taken.request)));
}

ClientAgent::Taken ClientAgent::TakeRequest() {
    ML_Memory& link = Link();
    const MemoryLinkLock hold(link);
    Taken taken;
    if (fill_ == 0) {
        // An empty lane costs the receive its 50 ms step; spent under the lock, that step would
        // keep the proxy from taking a result or queueing the next request meanwhile.
        taken.lane_empty = link.HasRecvData() == 0;
        const long n = taken.lane_empty ? 0 : link.Recv(buf_, kBufferSize, 0);
        if (n > 0) fill_ = n;
    }
    if (fill_ < 2) return taken;

    taken.type = ReadU16(buf_);
    taken.request = MakeMessage(taken.type);
    if (!taken.request || !taken.request->IsRequest()) {
        // Not a request this side can run: skip its code and read on.
        taken.request.reset();
        DropType();
        taken.kind = Taken::Kind::kSkipped;
        return taken;
    }

    // Marked busy under the lock: a proxy that sees the agent end finds the request either in
    // the lane or marked here.
    Control().IsConnect(static_cast<uint16_t>(Control().IsConnect() + kBusy));
    const auto* start = reinterpret_cast<const unsigned char*>(buf_);
    taken.request->Deserialize(start + 2, start + fill_);
    long used = taken.request->GetSize();
    if (used > fill_) {
        Log("remain minus\r\n");
        taken.request.reset();
        fill_ = 0;
        taken.kind = Taken::Kind::kBroken;
        return taken;
    }
    if (fill_ - used < 4 && fill_ < kBufferSize) {
        const long n = link.Recv(buf_ + fill_, kBufferSize - fill_, 1);
        if (n > 0) fill_ += n;
    }
    if (fill_ - used >= 4) {
        timeout_ = ReadU32(buf_ + used);
        used += 4;
    } else {
        Log("remain short\r\n");
        timeout_ = kDefaultTimeout;
        used = fill_;
    }
    // What follows in the buffer is the next request.
    fill_ -= used;
    std::memmove(buf_, buf_ + used, static_cast<size_t>(fill_));
    taken.kind = Taken::Kind::kRequest;
    return taken;
}

bool ClientAgent::AwaitRequest(bool lane_empty) {
    ML_Memory& link = Link();
    // Both waits end as soon as the proxy writes a request; a proxy that does not wake this side
    // is seen at the latest after the old fixed steps.
    if (lane_empty && link.WaitRecv(kLanePollMs)) return true;
    if (--idle_ < 0 || !Running()) return false;
    link.WaitRecv(kIdlePollMs);
    return true;
}

ClientAgent::Outcome ClientAgent::RunRequest(uint16_t type, MessageHandle request) {
    char line[64];
    std::snprintf(line, sizeof line, "mess[%04x](%d)...", type, static_cast<int>(timeout_));
    Log(line);
    DebugText(line);

    // The answer to a data request is kept in the request slot: run a copy of the request, so
    // that the slot is free for the answer.
    std::optional<ReqSendData> send_data;
    CRequest* run = static_cast<CRequest*>(request.get());
    if (type == kTypeReqSendData) {
        send_data.emplace(*static_cast<ReqSendData*>(request.get()));
        request.reset();
        run = &*send_data;
    }
    const auto began = std::chrono::steady_clock::now();
    // A cancel meant for the last request must not end this one.
    client_->ClearCancel();
    busy_ = true;
    Outcome done;
    done.result = run->Request(*client_, timeout_);
    done.level = run->GetLevel();
    // Given back before the data phase, which takes messages of its own.
    request.reset();
    // A data phase follows: run it to its end.
    if (done.result == HXCOMM_WOULDBLOCK) done.result = client_->GetResult();
    busy_ = false;
    done.ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - began)
                  .count();
    return done;
}

bool ClientAgent::ReportRequest(const Outcome& done) {
    char line[32];
    std::snprintf(line, sizeof line, "[%dms]\r\n", static_cast<int>(done.ms));
    Log(line);
    PublishState();
    Report(done.level, done.result);
    if (done.result == HXCOMM_CANCELED) {
        // A request cancelled while it waited for its answer leaves that answer on its way; the
        // keep-alive that follows must not cross it, so let it come and drop it.
        client_->DropLateAnswer();
        return false;
    }
    return true;
}

void ClientAgent::Report(int level, HXCOMM_RESULT r) {
    if (Params().hwnd == 0) {
        const int32_t value = r;
        const MemoryLinkLock hold(Link());
        Link().Send(reinterpret_cast<const char*>(&value), sizeof value, 0);
    } else if (level == 7) {
        const uint32_t* count = Control().FileCount();
        Notify(level, r == HXCOMM_OK ? static_cast<int64_t>(count ? *count : 0) : r);
    } else if (level != 8) {
        Notify(level, r);
    }
    char line[32];
    std::snprintf(line, sizeof line, "ret=%d", static_cast<int>(r));
    Log(line);
    HideProgress();
}

void ClientAgent::KeepAlive() {
    Log("NetKeep...");
    ConDisconnect keep;
    const HXCOMM_RESULT r = keep.Request(*client_, timeout_);
    if (r != HXCOMM_OK) {
        char line[32];
        std::snprintf(line, sizeof line, "ERR ret=%d\r\n", static_cast<int>(r));
        Log(line);
        if (r == HXCOMM_OTHER) {
            Log("Bad!\r\n");
            client_->ResetSequence();
        } else if (r == HXCOMM_NETDOWN || r == HXCOMM_TIMEOUT) {
            client_->Disconnect(5);
        }
    } else {
        Log("Done\r\n");
    }
    Control().IsConnect(static_cast<uint16_t>(client_->IsConnect() ? 1 : 0));
}

}  // namespace agents
