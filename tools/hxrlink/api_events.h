// The window of hxrlink's main thread that the agents post their notifications to: request
// ends, listening events and the end of a terminal search are queued for the caller; progress
// reports go straight to the progress display.
#pragma once

#include <hxcomm.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/msg_api.h"

namespace hxlink {

class ApiEvents {
  public:
    using Clock = std::chrono::steady_clock;

    // Message number of the agents' notifications (wParam = HXCOMM_EV_ code).
    static constexpr uint32_t kMessage = plat::msg::WM_USER + 0x1C0;
    // Message number of the end of a terminal search (lParam = terminals found).
    static constexpr uint32_t kSearchDone = plat::msg::WM_USER + 0x1C1;

    struct Event {
        uint32_t message = 0;
        uint64_t code = 0;
        int64_t value = 0;
    };

    // show_progress: draw the progress line of transfers.
    explicit ApiEvents(bool show_progress);
    ~ApiEvents();
    ApiEvents(const ApiEvents&) = delete;
    ApiEvents& operator=(const ApiEvents&) = delete;

    bool ok() const { return hwnd_ != 0; }
    HXCOMM_HWND hwnd() const { return hwnd_; }
    // The message number to hand the library: without a progress line to draw, it asks for no
    // progress events.
    uint32_t message() const {
        return show_progress_ ? kMessage : (kMessage | HXCOMM_MSG_NO_PROGRESS);
    }
    bool show_progress() const { return show_progress_; }

    // Serves the queue and gives the oldest event not yet taken; waits at most wait_ms for one.
    std::optional<Event> Next(int wait_ms);
    // When the agent last showed life (any notification, progress included).
    Clock::time_point last_activity() const { return last_activity_; }
    void Touch() { last_activity_ = Clock::now(); }
    // Sees each progress record first; true keeps it from the progress display.
    void WatchRecords(std::function<bool(const HXCOMM_TransProgress&)> watch) {
        watch_ = std::move(watch);
    }

  private:
    int64_t Handle(plat::msg::HWND h, uint32_t message, uint64_t wparam, int64_t lparam);

    plat::msg::HWND hwnd_ = 0;
    bool show_progress_;
    std::function<bool(const HXCOMM_TransProgress&)> watch_;
    std::deque<Event> events_;
    Clock::time_point last_activity_ = Clock::now();
};

}  // namespace hxlink
