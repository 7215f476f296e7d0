#include "tools/hxrlink/api_events.h"

#include "tools/common/progress_display.h"

namespace hxlink {

namespace msg = plat::msg;

ApiEvents::ApiEvents(bool show_progress) : show_progress_(show_progress) {
    hwnd_ = msg::CreateWindow(
        "HxrLinkEvents", "hxrlink",
        [this](msg::HWND h, uint32_t m, uint64_t w, int64_t l) { return Handle(h, m, w, l); });
}

ApiEvents::~ApiEvents() {
    if (hwnd_ != 0) msg::DestroyWindow(hwnd_);
}

int64_t ApiEvents::Handle(msg::HWND h, uint32_t message, uint64_t wparam, int64_t lparam) {
    if (message != kMessage && message != kSearchDone) {
        return msg::DefWindowProc(h, message, wparam, lparam);
    }
    last_activity_ = Clock::now();
    if (message == kMessage && wparam == HXCOMM_EV_PROGRESS) {
        // The record lives in memory the library maps into this process; it stays readable
        // until the next report of the same status, so it is used right here.
        if (lparam == 0) return 0;
        const auto& record = *reinterpret_cast<const HXCOMM_TransProgress*>(lparam);
        if (watch_ && watch_(record)) return 0;
        if (show_progress_) hxtools::ShowProgress(record);
        return 0;
    }
    events_.push_back(Event{message, wparam, lparam});
    return 0;
}

std::optional<ApiEvents::Event> ApiEvents::Next(int wait_ms) {
    if (events_.empty()) {
        msg::PumpPending();
        if (events_.empty() && msg::WaitMessage(wait_ms)) msg::PumpPending();
    }
    if (events_.empty()) return std::nullopt;
    const Event e = events_.front();
    events_.pop_front();
    return e;
}

}  // namespace hxlink
