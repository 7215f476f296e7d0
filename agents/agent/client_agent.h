// HxrLinkAgent: one client session with one terminal. The relay thread takes the requests the
// proxy queues in the link block, runs them on the session and returns or posts their results;
// between requests it keeps an idle connection alive.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "agents/common/agent_host.h"
#include "linkengine/session/comm_client.h"
#include "linkengine/session/message_handle.h"

namespace agents {

class ClientAgent : public AgentHost {
  public:
    static constexpr long kBufferSize = 4096;
    static constexpr uint32_t kDefaultTimeout = 30;
    static constexpr int kIdleRounds = 50;  // polls of 20 ms before a keep-alive
    static constexpr int kMaxWakeUps = 5;

    ClientAgent() : AgentHost(false) {}

  protected:
    void CreateSession(MiddleLayer* terminal, const char* log_path) override;
    void DeleteSession() override;
    void WorkerMain() override;
    int64_t OnAgentMessage(uint32_t message, uint64_t wparam, int64_t lparam,
                           bool* handled) override;
    void OnTick() override { WakeUp(); }
    void StopSession() override;
    void NudgeSession() override;
    void AfterWorker() override;

  private:
    // Window thread: one more wake-up for the relay thread, at most kMaxWakeUps pending.
    void WakeUp();
    HXCOMM_RESULT CancelRequest();

    // Relay thread.
    // Serves requests and keeps the line alive until a quit request.
    void ServeRequests();
    // One request from the buffer: false when the inner loop is to end.
    bool ServeOne();
    // What TakeRequest found in the buffer and the request lane.
    struct Taken {
        enum class Kind {
            kNothing,  // not even a type code
            kSkipped,  // a code this side does not run (its two bytes are dropped)
            kBroken,   // a request cut short: the buffer is dropped
            kRequest,  // a request to run, its time-out in timeout_
        };
        Kind kind = Kind::kNothing;
        bool lane_empty = false;  // kNothing: the lane held no bytes at all
        uint16_t type = 0;
        MessageHandle request;
    };
    // What a request that ran came to.
    struct Outcome {
        HXCOMM_RESULT result = HXCOMM_OK;
        int level = 0;
        long long ms = 0;
    };
    // Under the block's lock: the next request from the buffer, reading the lane as needed.
    Taken TakeRequest();
    // Nothing to run: waits a step for the proxy; false when the inner loop is to end.
    bool AwaitRequest(bool lane_empty);
    // Carries the request out, with its data phase.
    Outcome RunRequest(uint16_t type, MessageHandle request);
    // Publishes the state and returns or posts the result; false when the inner loop is to end.
    bool ReportRequest(const Outcome& done);
    // The request's type is unknown here: its two type bytes are dropped.
    void DropType();
    void Report(int level, HXCOMM_RESULT r);
    void KeepAlive();
    void Log(const char* text);
    void PublishState();

    std::unique_ptr<CommClient> client_;
    uint64_t free_space_ = 0;  // the listing's free space (nobody reads it here)
    // A request runs that a cancel may reach: set after a left-over cancel is cleared, until
    // the request's data phase has ended (docs/engine.md, "Cancelling").
    std::atomic<bool> busy_{false};
    std::atomic<int> wake_ups_{0};

    char buf_[kBufferSize] = {};
    long fill_ = 0;
    uint32_t timeout_ = kDefaultTimeout;
    int idle_ = kIdleRounds;
};

}  // namespace agents
