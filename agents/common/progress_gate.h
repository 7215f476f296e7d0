// Which progress records of a transfer are passed on to the caller: the first and the last
// figure of each file, every change of status and end, and between them at most one every
// 50 ms. A record per block would cost the caller a window round trip per block.
#pragma once

#include <hxcomm_records.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace agents {

class ProgressGate {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{50};

    // Whether the record is due at `now`; a due record becomes the one the next is weighed
    // against.
    bool Due(const HXCOMM_TransProgress& p, Clock::time_point now);

  private:
    bool any_ = false;
    int32_t status_ = 0;
    uint64_t trans_size_ = 0;
    std::string name_;
    Clock::time_point last_{};
};

}  // namespace agents
