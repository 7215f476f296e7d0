// Watches another process (not necessarily a child) through a descriptor taken at the first look,
// so a process that has ended and been reaped by its own parent still counts as ended, and a new
// process that reuses the id is never mistaken for it.
#pragma once

#include <sys/types.h>

namespace plat::proc {

class ProcessWatch {
  public:
    ProcessWatch() = default;
    ~ProcessWatch() { Close(); }
    ProcessWatch(ProcessWatch&& other) noexcept;
    ProcessWatch& operator=(ProcessWatch&& other) noexcept;
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    // Takes a descriptor of process pid; false when pid is not positive or no such process
    // runs (then nothing is watched). Closes an earlier watch first.
    bool Open(pid_t pid);
    void Close();
    bool Opened() const { return fd_ >= 0; }
    pid_t Pid() const { return pid_; }

    // True once the watched process has ended; false while it runs or when nothing is watched.
    bool Ended() const;

  private:
    int fd_ = -1;
    pid_t pid_ = -1;
};

}  // namespace plat::proc
