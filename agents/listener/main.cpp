// HxrLinkListener PORTNAME: started by the library's proxy to wait for terminals on a port.
#include "agents/listener/listener_agent.h"

int main(int argc, char** argv) {
    agents::ListenerAgent agent;
    return agent.Run(argc, argv);
}
