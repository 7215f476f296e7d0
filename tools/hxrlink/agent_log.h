// --log FILE through the agents: an agent writes its session debug log to
// "./_log/<port name>.log" when the folder "_log" exists in its current folder, which is
// hxrlink's. So hxrlink makes the folder for the run (when it is missing) and, once the agent
// has ended, moves the log to FILE and removes the folder again.
#pragma once

#include <filesystem>
#include <string>

namespace hxlink {

class AgentLog {
  public:
    // file "" asks for nothing.
    AgentLog(std::string file, std::string port_name);
    ~AgentLog() = default;
    AgentLog(const AgentLog&) = delete;
    AgentLog& operator=(const AgentLog&) = delete;

    // Before the agent starts: "" or why the log cannot be had.
    std::string Prepare();
    // After the agent has ended: "" or why the log could not be moved.
    std::string Collect();

  private:
    std::string file_;
    std::string port_name_;
    std::filesystem::path folder_;
    bool made_folder_ = false;
};

}  // namespace hxlink
