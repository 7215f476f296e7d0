// The TCP link of a terminal that waits for the PC to call it and then makes its own requests:
// its Connect takes the PC's call on the given address and port instead of calling out.
#pragma once

#include "linkengine/transport/ml_lan.h"

namespace hxtools {

class WaitingLan final : public ML_FastLan {
  public:
    using ML_FastLan::ML_FastLan;
    long Connect(long timeout) override { return Sniff(timeout); }
};

}  // namespace hxtools
