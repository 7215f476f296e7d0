// HxrLinkListener PORTNAME: started by the library's proxy to wait for terminals on a port.
#include "agents/common/agent_info.h"
#include "agents/listener/listener_agent.h"

int main(int argc, char** argv) {
    if (const auto status = agents::InfoOption(
            argc, argv, "HxrLinkListener", "Waits for terminals on a port for the link library."))
        return *status;
    agents::ListenerAgent agent;
    return agent.Run(argc, argv);
}
