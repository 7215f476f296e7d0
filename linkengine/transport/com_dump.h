// Byte trace of the COM port: every write and read goes into "./_dump/dump.txt" (relative to the
// current folder), but only when the folder "./_dump" exists at the first attempt; otherwise
// tracing stays off for the life of the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class ComDump {
  public:
    static constexpr const char* kDefaultPath = "./_dump/dump.txt";

    explicit ComDump(std::string path = kDefaultPath) : path_(std::move(path)) {}

    // tick: milliseconds of the monotonic clock; duration_ms: how long the write took.
    void TraceWrite(uint32_t tick, uint32_t duration_ms, const uint8_t* data, size_t n);
    void TraceRead(uint32_t tick, const uint8_t* data, size_t n);

    enum class State : uint8_t { kNotOpened, kOpen, kUnavailable };
    State state() const { return state_; }

  private:
    bool EnsureOpen(bool for_write);
    void PutBytes(const uint8_t* data, size_t n, uint32_t tick);

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    State state_ = State::kNotOpened;
};

// Milliseconds of the monotonic clock, wrapping at 32 bits like a tick count.
uint32_t ComTickMs();
