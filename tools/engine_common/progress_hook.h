// The progress display (tools/common/progress_display.h) fed by the engine's progress callback,
// for sessions that run in the tool's own process.
#pragma once

namespace hxtools {

// Registers the engine's progress callback (for in-process sessions) when standard error is a
// terminal; the display is process-wide because the callback is. Removing it unregisters the
// callback.
class ProgressDisplay {
  public:
    ProgressDisplay();
    ~ProgressDisplay();
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

    bool active() const { return active_; }

  private:
    bool active_ = false;
};

}  // namespace hxtools
