// Whether the application runs as the service (started with "-d"): no screen, no message boxes,
// and listening keeps retrying until stopped.
#pragma once

namespace hxr::transfer {

bool IsServiceMode();
// Set once at start-up, before any worker or controller exists.
void SetServiceMode(bool on);

}  // namespace hxr::transfer
