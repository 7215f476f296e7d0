// A one-line progress display of file transfers on standard error, shown only when standard
// error is a terminal and a transfer has run for half a second (short transfers stay quiet).
#pragma once

namespace hxtools {

// Registers the library's progress callback when standard error is a terminal; the display is
// process-wide because the callback is. Removing it unregisters the callback.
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
