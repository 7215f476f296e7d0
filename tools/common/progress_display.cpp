#include "tools/common/progress_display.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace hxtools {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kQuietFor = std::chrono::milliseconds(500);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr int32_t kFirstEndStatus = 3;

struct State {
    std::string name;
    Clock::time_point start{};
    Clock::time_point drawn{};
    bool shown = false;
};

State g_state;

double MiB(uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::string ClockText(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    }
    return text;
}

void Draw(const HXCOMM_TransProgress& p, Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - g_state.start).count();
    const std::string line = ProgressLine(g_state.name, p.trans_size, p.filesize, seconds);
    // On a terminal the line is drawn over; elsewhere (--progress) each report is a line.
    if (::isatty(STDERR_FILENO) == 1) {
        std::fprintf(stderr, "\r%s\033[K", line.c_str());
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
    g_state.drawn = now;
    g_state.shown = true;
}

}  // namespace

bool ProgressWanted() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool ProgressWanted(const ToolOptions& options) {
    if (options.quiet) return false;
    return options.progress || ProgressWanted();
}

std::string ProgressLine(const std::string& name, uint64_t done, uint64_t total, double seconds) {
    const double rate = seconds > 0 ? MiB(done) / seconds : 0;
    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
    std::string left = "-:--";
    if (rate > 0 && total >= done) left = ClockText(MiB(total - done) / rate);
    char text[160];
    std::snprintf(text, sizeof text,
                  "%.40s  %.1f / %.1f MiB  %3d%%  %.1f MiB/s  %s elapsed  %s left", name.c_str(),
                  MiB(done), MiB(total), percent, rate, ClockText(seconds).c_str(), left.c_str());
    return text;
}

void ShowProgress(const HXCOMM_TransProgress& p) {
    const auto now = Clock::now();
    const std::string name(p.filename, strnlen(p.filename, sizeof p.filename));
    if (name != g_state.name || g_state.start == Clock::time_point{}) {
        if (g_state.shown && ::isatty(STDERR_FILENO) == 1) std::fputc('\n', stderr);
        g_state = State{name, now, now, false};
    }
    const bool ended = p.status >= kFirstEndStatus;
    if (ended) {
        if (g_state.shown) {
            Draw(p, now);
            if (::isatty(STDERR_FILENO) == 1) std::fputc('\n', stderr);
        }
        g_state = State{};
        return;
    }
    if (now - g_state.start < kQuietFor) return;
    if (g_state.shown && now - g_state.drawn < kRedrawEvery) return;
    Draw(p, now);
}

}  // namespace hxtools
