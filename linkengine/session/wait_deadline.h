// The end of a wait that spans several transport calls: each call gets what is left, so
// whatever the peer sends meanwhile cannot stretch the whole past its time-out.
#pragma once

#include <chrono>
#include <cstdint>

class WaitDeadline {
  public:
    using Clock = std::chrono::steady_clock;

    explicit WaitDeadline(uint32_t seconds)
        : until_(Clock::now() + std::chrono::seconds(seconds)) {}

    // Whole seconds left, rounded up (a transport takes whole seconds); 0 once it has passed.
    long SecondsLeft() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until_ - Clock::now()).count();
        return left <= 0 ? 0 : static_cast<long>((left + 999) / 1000);
    }
    bool Passed() const { return Clock::now() >= until_; }

  private:
    Clock::time_point until_;
};
