// Child processes: started with posix_spawn in the caller's environment and folder, watched and
// reaped through a process descriptor (pidfd), so no SIGCHLD handler is needed and only this
// child is ever reaped (the library lives inside host processes).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace plat::proc {

class Child {
  public:
    Child() = default;
    // Closes the descriptor; reaps the child first when it has already ended (no zombie), but
    // never waits for or kills a running one.
    ~Child() { Close(); }
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Valid() const { return pidfd_ >= 0; }
    pid_t Pid() const { return pid_; }
    void Close();

  private:
    friend int Spawn(const std::string&, const std::vector<std::string>&, Child&, const void*);
    friend std::optional<int> ExitCode(Child&);
    friend std::optional<int> WaitExit(Child&, int);
    friend bool Kill(Child&);

    pid_t pid_ = -1;
    int pidfd_ = -1;
    std::optional<int> exit_;
};

// Starts `program` with `args` (argv[1...]; argv[0] is the program as given). A program without
// '/' is looked up with FindProgram (module_symbol as there). Returns 0, or an errno value
// (ENOENT when the program was not found). A child already held by `child` is closed first.
int Spawn(const std::string& program, const std::vector<std::string>& args, Child& child,
          const void* module_symbol = nullptr);

// The exit status once the child has ended (reaping it the first time), empty while it runs.
// A normal exit gives its 8-bit code; death by a signal gives 128 + the signal number. A child
// that was never started gives empty.
std::optional<int> ExitCode(Child& child);
// Waits at most ms milliseconds for the end (ms < 0: without limit).
std::optional<int> WaitExit(Child& child, int ms);
// SIGKILL; true when the signal was delivered or the child had already ended.
bool Kill(Child& child);

// Exit codes are 8-bit: an HXCOMM_RESULT leaves the process as its low byte, and the codes
// 193 ... 206 come back as -319 ... -306. Every other code is returned as it is.
int EncodeResultExit(int result);
int DecodeResultExit(int exit_code);

}  // namespace plat::proc
