// What the LAN link needs from beneath it: a few socket operations on small handles and a clock.
// The link does no I/O and reads no time of its own, so tests and the fuzz target drive it with
// a scripted port and a fake clock. On the real port a handle is a socket descriptor.
#pragma once

#include <cstdint>
#include <span>

#include "platform/net_socket.h"

// An IPv4 address (network order) and a port (host order).
struct LanEndpoint {
    uint32_t address = 0;
    uint16_t port = 0;
};

class LanSocketPort {
  public:
    using Ready = plat::net::Ready;

    // Results of Read and Peek besides a byte count.
    static constexpr long kNothing = 0;  // nothing is waiting yet
    static constexpr long kEnded = -1;   // the peer closed or reset the stream, or it failed
    // Results of Write besides a byte count.
    static constexpr long kBusy = -2;    // no room now (also a socket that is gone)
    static constexpr long kFailed = -3;  // the stream cannot take data any more

    // How far a call has got.
    enum class Dial { Connected, NotYet, Refused, Failed };

    virtual ~LanSocketPort() = default;

    // A new non-blocking stream socket, or -1.
    virtual int OpenStream() = 0;
    // A socket for the wake-up datagram, or -1.
    virtual int OpenDatagram() = 0;
    // Sends one datagram; a loss is not reported (nobody answers it anyway).
    virtual void SendDatagram(int s, const LanEndpoint& to, std::span<const char> bytes) = 0;
    // Calls `to` on stream s, or goes on with the call under way, waiting at most wait_ms for it
    // to settle.
    virtual Dial Connect(int s, const LanEndpoint& to, int wait_ms) = 0;
    // A non-blocking socket listening on `at`, or -1 when it cannot be made or bound.
    virtual int Listen(const LanEndpoint& at) = 0;
    // A non-blocking stream taken from a listener, or -1 when none is waiting.
    virtual int Accept(int listener) = 0;
    // Makes a stream from elsewhere fit for the link (non-blocking, no delayed small packets).
    virtual void Prepare(int s) = 0;

    // Waits at most ms for s to become readable (or writable); errors and hang-ups count as
    // ready, so the next read or write reports them.
    virtual Ready WaitReadable(int s, int ms) = 0;
    virtual Ready WaitWritable(int s, int ms) = 0;
    // Reads what is waiting, without waiting: bytes, kNothing or kEnded.
    virtual long Read(int s, std::span<char> into) = 0;
    // Looks without taking: 1 when a byte waits, kNothing or kEnded.
    virtual long Peek(int s) = 0;
    // Writes without waiting: the bytes taken, kBusy or kFailed.
    virtual long Write(int s, std::span<const char> bytes) = 0;

    // Shuts the sending direction down (the peer reads the end of the stream).
    virtual void ShutdownSend(int s) = 0;
    virtual void Close(int s) = 0;
    // Shuts both directions down, then closes.
    virtual void ShutdownAndClose(int s) = 0;
    // Shuts both directions down, then closes, letting unsent bytes go for up to `seconds`.
    virtual void CloseLingering(int s, int seconds) = 0;
};

// Milliseconds of a monotonic clock, and pauses measured on it.
class LanClock {
  public:
    virtual ~LanClock() = default;
    virtual int64_t NowMs() = 0;
    virtual void SleepMs(int ms) = 0;
};
