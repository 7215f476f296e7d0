/*
 * Defines the sink's destructor, which has nothing of its own to release.
 */
#include "transfer/core/comm_log_sink.h"

namespace hxr::transfer {

CommLogSink::~CommLogSink() = default;

}  // namespace hxr::transfer
