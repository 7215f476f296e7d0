#include "tools/hxrlink/api_search.h"

#include <chrono>
#include <cstring>

#include "tools/hxrlink/api_events.h"

namespace hxlink {

namespace {

constexpr int kPollMs = 50;

std::string PortText(const HXCOMM_HTInfo& unit) {
    const std::string n = std::to_string(unit.port_no);
    return "usb:" + n + " (COM" + n + ")";
}

// Waits for the end of the search started on the window. The interface cannot stop a search,
// and one left running when the program ends would leave its agents holding the ports, so a
// signal only makes the wait end with HXCOMM_CANCELED once the search is over (the library
// gives up on every unit after 8 s).
HXCOMM_RESULT AwaitSearch(ApiEvents& events, hxtools::SignalWatch& signals) {
    // Far past the library's own bound: a completion that never comes.
    const auto deadline = ApiEvents::Clock::now() + std::chrono::seconds(60);
    bool told = false;
    for (;;) {
        if (signals.Fired() && !told) {
            std::fprintf(stderr, "hxrlink: stopping once the search has ended\n");
            told = true;
        }
        if (const auto e = events.Next(kPollMs)) {
            if (e->message == ApiEvents::kSearchDone) {
                return signals.Fired() ? HXCOMM_CANCELED : HXCOMM_OK;
            }
            continue;
        }
        if (ApiEvents::Clock::now() > deadline) return HXCOMM_TIMEOUT;
    }
}

}  // namespace

std::string UnitLine(const HXCOMM_HTInfo& unit) {
    return "unit " + PortText(unit);
}

std::string TerminalLine(const HXCOMM_HTInfo& found) {
    const std::string name(found.term_name, strnlen(found.term_name, sizeof found.term_name));
    return "terminal \"" + name + "\" in " + PortText(found);
}

HXCOMM_RESULT Search(hxtools::SignalWatch& signals, std::FILE* out) {
    int count = 0;
    HXCOMM_RESULT r = hxcommSearchCradle(SEARCH_CRADLE_VCOM, &count);
    if (r != HXCOMM_OK) return r;
    HXCOMM_HTInfo unit{};
    size_t units = 0;
    while (hxcommGetCradleNext(&unit) == 1) {
        std::fprintf(out, "%s\n", UnitLine(unit).c_str());
        ++units;
    }
    std::fflush(out);

    // Driven by this thread's message loop, which also watches for signals.
    ApiEvents events(false);
    if (!events.ok()) return HXCOMM_OTHER;
    r = hxcommSearchHT(events.hwnd(), ApiEvents::kSearchDone, SEARCH_CRADLE_VCOM, nullptr);
    if (r != HXCOMM_WOULDBLOCK) return r;
    r = AwaitSearch(events, signals);
    if (r != HXCOMM_OK) return r;
    HXCOMM_HTInfo found{};
    size_t terminals = 0;
    while (hxcommGetHTNext(&found) == 1) {
        std::fprintf(out, "%s\n", TerminalLine(found).c_str());
        ++terminals;
    }
    std::fflush(out);
    std::fprintf(stderr, "hxrlink: %zu communication unit%s, %zu terminal%s found\n", units,
                 units == 1 ? "" : "s", terminals, terminals == 1 ? "" : "s");
    return HXCOMM_OK;
}

}  // namespace hxlink
