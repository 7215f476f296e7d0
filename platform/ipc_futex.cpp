#include "platform/ipc_futex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <climits>

namespace plat::ipc {

void FutexWait(uint32_t* word, uint32_t expected, int ms) {
    if (ms <= 0) return;
    timespec limit{ms / 1000, (ms % 1000) * 1000000L};
    // Not the private form: the word lies in a mapping other processes share.
    ::syscall(SYS_futex, word, FUTEX_WAIT, expected, &limit, nullptr, 0);
}

void FutexBumpAndWake(uint32_t* word) {
    std::atomic_ref<uint32_t>(*word).fetch_add(1, std::memory_order_acq_rel);
    ::syscall(SYS_futex, word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

uint32_t FutexLoad(uint32_t* word) {
    return std::atomic_ref<uint32_t>(*word).load(std::memory_order_acquire);
}

}  // namespace plat::ipc
