// The process-wide progress callback of the session, forwarded to the agent that runs it.
#pragma once

namespace agents {

class AgentHost;

// From now on the session's progress reports go to host (null: nowhere).
void RelayProgressTo(AgentHost* host);

}  // namespace agents
