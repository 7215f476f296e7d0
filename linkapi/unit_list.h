// The USB communication units attached right now. Each unit is a COMn entry of the port folder
// (${HXR_PORT_DIR:-/dev/hxr}, normally a link made by the udev rule) whose tty sits on a USB
// device with the configured vendor and product ids (HXR_USB_IDS) and a bound driver, as sysfs
// (HXR_SYSFS_ROOT) tells; a link left behind by an unplugged unit is not listed.
#pragma once

#include <hxcomm.h>

#include <mutex>
#include <vector>

namespace hxapi {

// The units in COM-number order: cradle_type 1, port_no the COM number, empty texts.
std::vector<HXCOMM_HTInfo> FindUnits();

// The library's unit list with its read cursor.
class UnitList {
  public:
    static UnitList& Instance();

    // Rebuilds the list and sets the cursor to its start; the number of units.
    int Rebuild();
    // A copy of the list as it is now.
    std::vector<HXCOMM_HTInfo> Units() const;
    // The next unit into out: 1, or 0 at the end (or for a null out).
    int Next(HXCOMM_HTInfo* out);

  private:
    mutable std::mutex lock_;
    std::vector<HXCOMM_HTInfo> units_;
    size_t cursor_ = 0;
};

}  // namespace hxapi
