/*
 * Keeps one process-wide flag in an atomic, so that threads may read it without a lock.
 */
#include "transfer/core/service_mode.h"

#include <atomic>

namespace hxr::transfer {

namespace {
std::atomic<bool> g_service_mode{false};
}

bool IsServiceMode() {
    return g_service_mode.load(std::memory_order_relaxed);
}
void SetServiceMode(bool on) {
    g_service_mode.store(on, std::memory_order_relaxed);
}

}  // namespace hxr::transfer
