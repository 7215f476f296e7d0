// Supervision of the process the agent serves. The descriptor of the process is taken at the
// first look and kept, so a parent that has ended and been reaped still counts as ended (by its
// id alone it could no longer be opened, or would name an unrelated new process).
#pragma once

#include <sys/types.h>

#include "platform/proc_watch.h"

namespace agents {

class ParentWatch {
  public:
    // The first look, at start-up: the process that started the agent.
    void Begin(pid_t parent);
    // remote: the proxy's process id as the control block shows it (0 while not known). A
    // process other than the one watched is taken from then on. True once the watched process
    // has ended, or when the named process could not be found at all.
    bool Gone(pid_t remote);

  private:
    plat::proc::ProcessWatch watch_;
};

}  // namespace agents
