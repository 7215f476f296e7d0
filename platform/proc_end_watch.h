// Learns of a process's end the moment it happens: a thread of its own waits on a process
// descriptor (pidfd) and runs a callback once. Nothing is reaped here, so a child stays the
// business of whoever started it; the callback may reap it (the descriptor does not need the
// process to exist any more).
#pragma once

#include <sys/types.h>

#include <functional>
#include <thread>

namespace plat::proc {

class EndWatch {
  public:
    EndWatch() = default;
    ~EndWatch() { Stop(); }
    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

    // Watches process pid (a child not yet reaped, or any process that still runs): on_end runs
    // once, on the watching thread, when it ends. False, and nothing watched, when the process
    // cannot be opened. An earlier watch is stopped first.
    bool Start(pid_t pid, std::function<void()> on_end);
    // Ends the watch. Once this returns, on_end has either run to its end or never will.
    void Stop();
    bool Watching() const { return thread_.joinable(); }

  private:
    void Run(const std::function<void()>& on_end) const;

    int pidfd_ = -1;
    int wake_fd_ = -1;  // an eventfd that tells the thread to stop
    std::thread thread_;
};

}  // namespace plat::proc
