#include "linkengine/transport/com_dump.h"

#include <chrono>

uint32_t ComTickMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool ComDump::EnsureOpen(bool for_write) {
    if (state_ == State::kOpen) return true;
    if (state_ == State::kUnavailable) return false;
    file_.reset(std::fopen(path_.c_str(), "a"));
    if (!file_) {
        state_ = State::kUnavailable;
        return false;
    }
    state_ = State::kOpen;
    if (for_write) std::fputs("\n\n****************************************\n\n", file_.get());
    return true;
}

void ComDump::PutBytes(const uint8_t* data, size_t n, uint32_t tick) {
    for (size_t i = 0; i < n; ++i) std::fprintf(file_.get(), "%02x ", data[i]);
    std::fprintf(file_.get(), "[%010u]\n", tick);
    std::fflush(file_.get());
}

void ComDump::TraceWrite(uint32_t tick, uint32_t duration_ms, const uint8_t* data, size_t n) {
    if (!EnsureOpen(true)) return;
    std::fprintf(file_.get(), "[%010u][%04u]SendLen:%zu data=", tick, duration_ms, n);
    PutBytes(data, n, ComTickMs());
}

void ComDump::TraceRead(uint32_t tick, const uint8_t* data, size_t n) {
    if (!EnsureOpen(false)) return;
    std::fprintf(file_.get(), "[%010u]ReadLen:%zu data=", tick, n);
    PutBytes(data, n, ComTickMs());
}
