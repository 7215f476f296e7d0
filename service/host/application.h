// The application as the service's child: started from the service's own folder with the one
// switch, held through a process descriptor (so its id is never mistaken for another process's
// and it never stays a zombie), and ended through that descriptor.
#pragma once

#include <optional>
#include <string>

#include "platform/proc_child.h"
#include "platform/unique_fd.h"

namespace hxr::service {

// How the application ended.
struct Ending {
    bool by_signal = false;
    int value = 0;  // exit status, or the signal number
};

class Application {
  public:
    // Starts "<folder>/HxrTransfer -d" with the service's environment less NOTIFY_SOCKET (the
    // notifications are the service's own). 0, or a plat::SysError number.
    int Start(const std::string& folder);

    pid_t Pid() const { return child_.Pid(); }
    std::string Path() const { return path_; }
    // Readable once the application has ended.
    int EndFd() const { return end_fd_.get(); }
    // How it ended, once it has (reaping it); empty while it runs.
    std::optional<Ending> Ended();
    // Waits at most ms for the end.
    std::optional<Ending> WaitEnd(int ms);
    // SIGKILL through the descriptor. 0, or a plat::SysError number.
    int Kill();

  private:
    std::optional<Ending> Peek();

    std::string path_;
    plat::proc::Child child_;
    plat::UniqueFd end_fd_;  // a second descriptor of the child: for poll and for its siginfo
    std::optional<Ending> ending_;
};

}  // namespace hxr::service
