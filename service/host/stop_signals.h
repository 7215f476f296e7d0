// The signals of a systemd service: SIGTERM (stop and shutdown) and SIGINT (a run by hand) ask it
// to stop; SIGHUP, SIGUSR1 and SIGUSR2 are caught and do nothing. Caught rather than blocked or
// ignored, so that a program started from here begins with every signal at its default.
#pragma once

namespace hxr::service {

class StopSignals {
  public:
    StopSignals() = default;
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Installs the handlers (once per process). 0, or the errno value of the failure.
    int Install();
    // Readable once a stop was asked for.
    int Fd() const;
    // True when a stop was asked for since the last call; empties the descriptor.
    bool Take();
};

}  // namespace hxr::service
