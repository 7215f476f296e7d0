// HxrLinkListener: waits for terminals on one port and serves each until it ends, reporting
// every step to the caller's window.
#pragma once

#include <memory>

#include "agents/common/agent_host.h"
#include "agents/listener/listen_cycle.h"
#include "linkengine/session/comm_server.h"

namespace agents {

class ListenerAgent : public AgentHost, private ListenHooks {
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
    // What each cycle reports (worker thread).
    void Text(const char* text) override { DebugText(text); }
    void Listening() override;
    void Accepted(const char* name) override;
    void Served() override;
    // A quit request cuts the pause short; the loop then finds it in the queue.
    void Pause(int ms) override { AgentHost::Pause(ms); }
    // A refused request, or a file about to be sent (worker thread).
    void ReportServed(const char* path, uint64_t size, HXCOMM_RESULT r);

    std::unique_ptr<CommServer> server_;
};

}  // namespace agents
