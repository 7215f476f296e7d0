// HxrLinkListener: waits for terminals on one port and serves each until it ends, reporting
// every step to the caller's window.
#pragma once

#include <memory>

#include "agents/common/agent_host.h"
#include "linkengine/session/comm_server.h"

namespace agents {

class ListenerAgent : public AgentHost {
  public:
    static constexpr uint32_t kListenSeconds = 20;
    static constexpr uint32_t kAcceptSeconds = 40;

    ListenerAgent() : AgentHost(true) {}

  protected:
    void CreateSession(MiddleLayer* terminal, const char* log_path) override;
    void DeleteSession() override;
    void WorkerMain() override;
    int64_t OnAgentMessage(uint32_t message, uint64_t wparam, int64_t lparam,
                           bool* handled) override;
    void OnTick() override;
    void StopSession() override { server_->StopForce(); }
    void RetryStop() override { server_->StopForce(); }
    void NudgeSession() override { server_->StopForce(); }

  private:
    // One wait for a terminal and, when one came, its session. *stop: listening is to end.
    HXCOMM_RESULT Cycle(bool* stop);
    void ServeTerminal(HXCOMM_RESULT* r);

    std::unique_ptr<CommServer> server_;
};

}  // namespace agents
