// Running the built tools as child processes, with their output captured in files.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tooltest {

struct Finished {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
};

class ToolProcess {
  public:
    // Starts HXR_BIN_DIR/program with args in folder cwd; stdout and stderr go to files beside
    // it named after `tag`.
    ToolProcess(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& cwd, const std::string& tag);
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void Signal(int sig) const;
    // Waits at most `limit`; a child still running then is killed (status -1).
    Finished Wait(std::chrono::milliseconds limit = std::chrono::seconds(60));
    std::string Err() const;

  private:
    pid_t pid_ = -1;
    std::filesystem::path out_path_;
    std::filesystem::path err_path_;
};

// Runs a tool to its end.
Finished RunTool(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& cwd);

// A TCP port on 127.0.0.1 that nobody used a moment ago.
int FreePort();
// Waits until something listens on the port (read from /proc/net/tcp, so no connection is
// made that a server would take for its peer). False after `limit`.
bool WaitListening(int port, std::chrono::milliseconds limit = std::chrono::seconds(10));

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& bytes);
std::string RandomBytes(size_t n, unsigned seed);

}  // namespace tooltest
