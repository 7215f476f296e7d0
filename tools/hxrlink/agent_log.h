// --log FILE through the agents: an agent writes its session debug log to "./_log/<its link
// name>.log" when the folder "_log" exists in its current folder, which is hxrlink's. So
// hxrlink makes the folder for the run (when it is missing) and, once the agent has ended,
// moves the log that the run wrote to FILE and removes the folder again.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace hxlink {

class AgentLog {
  public:
    // file "" asks for nothing.
    explicit AgentLog(std::string file);
    ~AgentLog() = default;
    AgentLog(const AgentLog&) = delete;
    AgentLog& operator=(const AgentLog&) = delete;

    // Before the agent starts: "" or why the log cannot be had.
    std::string Prepare();
    // After the agent has ended: "" or why the log could not be moved.
    std::string Collect();

  private:
    std::string file_;
    std::filesystem::path folder_;
    // The logs in the folder before the run, with their last change.
    std::map<std::filesystem::path, std::filesystem::file_time_type> before_;
    bool made_folder_ = false;
};

}  // namespace hxlink
