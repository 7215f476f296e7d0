#include "agents/common/progress_gate.h"

#include <cstring>

namespace agents {

bool ProgressGate::Due(const HXCOMM_TransProgress& p, Clock::time_point now) {
    const std::string name(p.filename, strnlen(p.filename, sizeof p.filename));
    const bool ended = p.status < 0 || p.status > 2;
    const bool first = !any_ || p.status != status_ || name != name_ || p.trans_size < trans_size_;
    const bool last = p.filesize != 0 && p.trans_size >= p.filesize;
    const bool due = first || ended || last || now - last_ >= kInterval;
    if (due) {
        any_ = true;
        status_ = p.status;
        trans_size_ = p.trans_size;
        name_ = name;
        last_ = now;
    }
    return due;
}

}  // namespace agents
