// hxrlink search: the USB communication units attached now, then the terminals sitting in them
// (each unit asked in parallel by a discovery agent of its own).
#pragma once

#include <hxcomm.h>

#include <cstdio>
#include <string>

#include "tools/common/signal_watch.h"

namespace hxlink {

// "unit usb:3 (COM3)"
std::string UnitLine(const HXCOMM_HTInfo& unit);
// "terminal "HT-01" in usb:3 (COM3)"
std::string TerminalLine(const HXCOMM_HTInfo& found);

// Prints one line per unit, then one per terminal found, to `out`, and a count line to
// standard error. The library gives up on a unit that does not answer within 8 s.
HXCOMM_RESULT Search(hxtools::SignalWatch& signals, std::FILE* out);

}  // namespace hxlink
