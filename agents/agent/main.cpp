// HxrLinkAgent PORTNAME: started by the library's proxy for one connection to a terminal.
#include "agents/agent/client_agent.h"

int main(int argc, char** argv) {
    agents::ClientAgent agent;
    return agent.Run(argc, argv);
}
