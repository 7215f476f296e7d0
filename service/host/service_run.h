// The service's whole run: report starting, set up signals and descriptors, start the
// application, report ready, wait for a stop or for the application's end, close it, report the
// outcome. Its lines go to standard error (journald under systemd).
#pragma once

namespace hxr::service {

// Exit status of a run that ended because the application ended on its own: a failure, so that
// systemd shows the truth and may start the service again.
inline constexpr int kApplicationEndedStatus = 5;

// Runs the service; returns the process's exit status (0, an error class 1-4, or
// kApplicationEndedStatus).
int RunService();

}  // namespace hxr::service
