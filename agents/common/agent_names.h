// Names an agent derives from its command line: the session log's path and the port label of
// the progress window.
#pragma once

#include <string>
#include <string_view>

namespace agents {

// Folder of the session logs, relative to the folder the agent was started in.
inline constexpr const char* kLogFolder = "./_log";

// "./_log/<link name>.log" when that folder exists, else empty (no session log).
std::string SessionLogPath(std::string_view link_name);

// The part of the link name the progress window shows: from its fourth character on, past the
// role letter and the two-letter family prefix ("CHXCOM3" -> "COM3"); empty for a shorter name.
std::string PortLabel(std::string_view link_name);

}  // namespace agents
