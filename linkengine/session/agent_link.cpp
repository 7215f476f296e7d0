#include "linkengine/session/agent_link.h"

std::string AgentLinkName(std::string_view port_name, bool server) {
    if (port_name.empty()) return {};
    std::string name(port_name.substr(0, kMaxLinkName));
    name[0] = server ? 'S' : 'C';
    return name;
}
