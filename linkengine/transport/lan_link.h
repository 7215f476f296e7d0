// The TCP link beneath the LAN transports: at most one connected stream, the listening socket
// while a listen runs, the socket of the wake-up datagram, a cancel flag and the countdown of the
// running operation (whole seconds, run down by the clock, so neither a trickling peer nor junk
// on the line can stretch it). It works only through a socket port and a clock; the process's
// own link, on the operating system's sockets, belongs to ML_Factory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "linkengine/transport/lan_socket_port.h"

namespace lan {

// Port of the terminal that the wake-up datagram goes to.
constexpr uint16_t kWakeUpPort = 65005;
// What a negative timeout stands for, in seconds.
constexpr long kForever = 3600;
// Largest packet Send accepts; far above what any session negotiates.
constexpr long kMaxPacket = 1L << 24;

enum class Setup { Ok, NotFound, AlreadyOpen, Cancelled, ListenTimeout, Failure };

// Who speaks first once a call is through. When this side does, bytes already waiting are stale
// and go; when the peer does, they are its first packet and stay.
enum class FirstWord { Ours, Peers };

}  // namespace lan

class LanLink {
  public:
    constexpr LanLink(LanSocketPort& port, LanClock& clock) : port_(port), clock_(clock) {}
    // Closes whatever is still open, without the orderly close.
    ~LanLink();
    LanLink(const LanLink&) = delete;
    LanLink& operator=(const LanLink&) = delete;

    // The one cancel flag of the link. Set by Cancel, from any thread: the transport's Cancel
    // (the session cancelling a wait) and SetLanCancel (the library going away). Cleared at the
    // start of every operation that waits, before it starts: a set-up, a send and a receive of
    // the transport (ML_IrDA) and the orderly close; a cancel that comes before that start is
    // lost, so whoever cancels repeats it while the operation runs. Every wait of the link
    // watches it: set-ups and receives end with a cancel result, a send only before the first
    // byte of a packet, the orderly close closes at once, and so do the accept waits of
    // AcceptSocket.
    void Cancel() { cancel_ = true; }
    void ClearCancel() { cancel_ = false; }
    bool Cancelled() const { return cancel_; }
    std::atomic<bool>& CancelFlag() { return cancel_; }

    // Starts the countdown of an operation; a negative timeout means an hour.
    void SetCountdown(long timeout);
    // Whole seconds left of it, rounded up; 0 once it has run out.
    long Countdown();

    bool IsConnected() const { return tcp_ >= 0; }
    // Whether the link ended because the peer closed or reset it (not by this side).
    bool WentDown() const { return went_down_; }
    // Whether the link holds a socket (connected, listening or the wake-up datagram's).
    bool AnySocketOpen() const { return tcp_ >= 0 || listener_ >= 0 || udp_ >= 0; }

    // Calls address:port until connected or the countdown runs out, sending the wake-up datagram
    // to wake_up_port before every attempt when wake_up is set.
    lan::Setup ConnectTo(const char* address, uint16_t port, bool wake_up, uint16_t wake_up_port,
                         lan::FirstWord first);
    // Listens on address:port and accepts one connection.
    lan::Setup ListenOn(const char* address, uint16_t port);
    // Adopts a stream accepted elsewhere as the connected one; false (stream untouched) when one
    // exists.
    bool Adopt(int s);
    // Hands in a stream accepted elsewhere, from another thread: waits up to 3 s for `taker` to
    // be set (a set-up that takes handed-in streams is waiting) and adopts the stream, else
    // closes it.
    void HandIn(int s, const std::atomic<bool>& taker);
    // Waits for a handed-in stream, counting `timeout` down by 1 s per ten 100 ms pauses: Ok,
    // Cancelled, or ListenTimeout when none came.
    lan::Setup AwaitHandedIn(long timeout);

    // One packet each way; the results are transport codes or the packet length. A packet sent
    // with `hold` may wait for the packets after it, up to 32 KiB, and go out with them in one
    // write; the next packet sent without it, a receive and an orderly close send everything
    // held. An error of a held packet shows in the call that sends it.
    long SendPacket(const char* buf, long size, bool hold = false);
    long RecvPacket(char* buf, long size);
    // Data is waiting. A peer that has closed or reset the link is noticed here and the stream
    // is closed, so the next call reports not-connected.
    bool HasData();
    // Shuts sending down, reads until the peer closes (or the countdown runs out or a cancel
    // comes), then closes.
    void OrderlyClose();

  private:
    // Bytes read from the stream ahead of the packet being assembled: a packet is taken with one
    // read where it has arrived whole, instead of a wait and a read per header byte. Only the
    // session's thread touches it; it is emptied whenever a stream is adopted or closed.
    struct RecvAhead {
        static constexpr size_t kSize = 1 << 16;
        char bytes[kSize] = {};
        size_t begin = 0;
        size_t end = 0;

        bool Empty() const { return begin == end; }
        void Clear() { begin = end = 0; }
    };

    // Packets on their way out, headers included: a packet goes out with the ones held before
    // it in one write. Only the session's thread touches it; it is emptied whenever a stream is
    // adopted or closed. `sent` bytes of it are already written; it always starts at a header.
    struct SendBehind {
        // Held packets go out once this much has gathered, whatever comes next.
        static constexpr size_t kLimit = 32 * 1024;
        std::vector<char> bytes;
        size_t sent = 0;

        bool Empty() const { return sent == bytes.size(); }
        void Clear() {
            bytes.clear();
            sent = 0;
        }
    };

    bool Expired();
    // What is left of the countdown, at most one wait step (0 once it has run out).
    int StepMs(int step_ms);
    // A failed socket ends the operation's countdown.
    void ExpireNow() { deadline_ms_ = 0; }
    // Ends a 1-second step that began at start_ms and finished early, watching for a cancel.
    void SleepOutStep(int64_t start_ms);
    // Port data that arrived before the link was ours to use.
    void DiscardWaiting(int s);
    void CloseSlot(std::atomic<int>& slot);
    void ShutdownSlot(std::atomic<int>& slot);
    void DropBuffers();
    long WriteHeld(int s);

    LanSocketPort& port_;
    LanClock& clock_;
    std::atomic<int> tcp_{-1};
    std::atomic<int> listener_{-1};
    std::atomic<int> udp_{-1};
    std::atomic<bool> cancel_{false};
    // End of the running operation's countdown, in milliseconds of the clock. It runs on the
    // clock, not per empty wait, so a peer that trickles bytes or sends junk cannot stretch an
    // operation past its time-out.
    std::atomic<int64_t> deadline_ms_{0};
    // The peer closed or reset the link (seen by the check for waiting data): the next send or
    // receive reports the link down rather than "not connected".
    std::atomic<bool> went_down_{false};
    // Before this time a check for waiting data does not ask the stream again (see HasData).
    std::atomic<int64_t> next_peek_ms_{std::numeric_limits<int64_t>::min()};
    RecvAhead ahead_;
    SendBehind behind_;
};
