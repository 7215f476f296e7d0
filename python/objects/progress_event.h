// The arguments of a progress event, copied from the record the agent's notification
// addresses (valid only while the notification is handled).
#pragma once

#include <hxcomm.h>

#include <cstring>
#include <vector>

#include "hxrcomm_objects.h"

namespace hxrcomm::detail {

inline std::vector<EventArg> ProgressArgs(const HXCOMM_TransProgress& p) {
    return {int64_t{p.status}, std::string(p.filename, strnlen(p.filename, sizeof p.filename)),
            uint64_t{p.trans_size}, uint64_t{p.filesize}};
}

// value: the notification's lParam, the record's address in this process.
inline std::vector<EventArg> ProgressArgs(int64_t value) {
    HXCOMM_TransProgress copy{};
    if (value != 0) std::memcpy(&copy, reinterpret_cast<const void*>(value), sizeof copy);
    return ProgressArgs(copy);
}

}  // namespace hxrcomm::detail
