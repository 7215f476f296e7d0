#include "agents/common/progress_relay.h"

#include <atomic>

#include "agents/common/agent_host.h"
#include "linkengine/session/progress.h"

namespace agents {

namespace {

std::atomic<AgentHost*> g_host{nullptr};

void Forward(HXCOMM_TransProgress progress) {
    if (AgentHost* host = g_host.load()) host->OnProgress(progress);
}

}  // namespace

void RelayProgressTo(AgentHost* host) {
    g_host = host;
    RegistCallback(host ? &Forward : nullptr);
}

}  // namespace agents
