#include "tools/common/progress_display.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "linkengine/session/progress.h"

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

void Draw(const HXCOMM_TransProgress& p, Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - g_state.start).count();
    const double rate = seconds > 0 ? static_cast<double>(p.trans_size) / 1e6 / seconds : 0;
    const int percent = p.filesize > 0 ? static_cast<int>(p.trans_size * 100 / p.filesize) : 100;
    std::fprintf(stderr, "\r%.40s  %.1f / %.1f MiB  %3d%%  %.1f MB/s\033[K", g_state.name.c_str(),
                 MiB(p.trans_size), MiB(p.filesize), percent, rate);
    std::fflush(stderr);
    g_state.drawn = now;
    g_state.shown = true;
}

void OnProgress(HXCOMM_TransProgress p) {
    ShowProgress(p);
}

}  // namespace

bool ProgressWanted() {
    return ::isatty(STDERR_FILENO) == 1;
}

void ShowProgress(const HXCOMM_TransProgress& p) {
    const auto now = Clock::now();
    const std::string name(p.filename, strnlen(p.filename, sizeof p.filename));
    if (name != g_state.name || g_state.start == Clock::time_point{}) {
        if (g_state.shown) std::fputc('\n', stderr);
        g_state = State{name, now, now, false};
    }
    const bool ended = p.status >= kFirstEndStatus;
    if (ended) {
        if (g_state.shown) {
            Draw(p, now);
            std::fputc('\n', stderr);
        }
        g_state = State{};
        return;
    }
    if (now - g_state.start < kQuietFor) return;
    if (g_state.shown && now - g_state.drawn < kRedrawEvery) return;
    Draw(p, now);
}

ProgressDisplay::ProgressDisplay() : active_(ProgressWanted()) {
    if (active_) RegistCallback(&OnProgress);
}

ProgressDisplay::~ProgressDisplay() {
    if (active_) RegistCallback(nullptr);
}

}  // namespace hxtools
