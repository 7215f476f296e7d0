// HxrLinkAgent PORTNAME: started by the library's proxy for one connection to a terminal.
#include <csignal>

#include "agents/agent/client_agent.h"
#include "agents/common/agent_info.h"

int main(int argc, char** argv) {
    if (const auto status = agents::InfoOption(
            argc, argv, "HxrLinkAgent", "Runs one connection to a terminal for the link library."))
        return *status;
    // A file size limit must fail the write of a received file (the get ends with an error),
    // not end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    agents::ClientAgent agent;
    return agent.Run(argc, argv);
}
