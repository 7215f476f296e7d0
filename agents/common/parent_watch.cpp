#include "agents/common/parent_watch.h"

namespace agents {

void ParentWatch::Begin(pid_t parent) {
    // An agent already handed over to init has no parent worth watching.
    if (parent > 1) watch_.Open(parent);
}

bool ParentWatch::Gone(pid_t remote) {
    if (remote > 0 && (!watch_.Opened() || remote != watch_.Pid())) {
        if (!watch_.Open(remote)) return true;
    }
    return watch_.Opened() && watch_.Ended();
}

}  // namespace agents
