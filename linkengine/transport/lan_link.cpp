#include "linkengine/transport/lan_link.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "linkengine/transport/middle_layer.h"
#include "linkengine/transport/ml_lan_packet.h"

namespace {

using Ready = LanSocketPort::Ready;
using Dial = LanSocketPort::Dial;
using lan::Setup;

// Readiness waits of the set-ups and of receives.
constexpr int kStepMs = 1000;
// Waits of the sender for a full socket, and pauses of the set-ups.
constexpr int kShortStepMs = 100;
// Longest pause after a partial write.
constexpr int kPartialSendMs = 10;
constexpr int kMaxSoftSendErrors = 10;
// Pause before the orderly close shuts sending down.
constexpr int kCloseSettleMs = 10;
// How long a handed-in stream waits for a set-up to take it, in pauses of 100 ms.
constexpr int kHandInSteps = 30;

std::optional<LanEndpoint> ParseEndpoint(const char* dotted, uint16_t port) {
    in_addr a{};
    if (dotted == nullptr || ::inet_pton(AF_INET, dotted, &a) != 1) return std::nullopt;
    return LanEndpoint{a.s_addr, port};
}

}  // namespace

LanLink::~LanLink() {
    CloseSlot(udp_);
    CloseSlot(listener_);
    CloseSlot(tcp_);
}

void LanLink::SetCountdown(long timeout) {
    deadline_ms_ = clock_.NowMs() + int64_t{timeout < 0 ? lan::kForever : timeout} * 1000;
}

long LanLink::Countdown() {
    const int64_t left = deadline_ms_ - clock_.NowMs();
    return left <= 0 ? 0 : static_cast<long>((left + 999) / 1000);
}

bool LanLink::Expired() {
    return clock_.NowMs() >= deadline_ms_;
}

int LanLink::StepMs(int step_ms) {
    const int64_t left = deadline_ms_ - clock_.NowMs();
    return left <= 0 ? 0 : static_cast<int>(std::min<int64_t>(left, step_ms));
}

void LanLink::SleepOutStep(int64_t start_ms) {
    const int64_t end = start_ms + kStepMs;
    while (!cancel_ && !Expired()) {
        const int64_t left = end - clock_.NowMs();
        if (left <= 0) return;
        clock_.SleepMs(static_cast<int>(std::min<int64_t>(left, kShortStepMs)));
    }
}

void LanLink::DiscardWaiting(int s) {
    char sink[256];
    for (int i = 0; i < 64; ++i) {
        if (port_.Read(s, sink) <= 0) return;
    }
}

void LanLink::CloseSlot(std::atomic<int>& slot) {
    const int s = slot.exchange(-1);
    if (s >= 0) port_.Close(s);
}

void LanLink::ShutdownSlot(std::atomic<int>& slot) {
    const int s = slot.exchange(-1);
    if (s >= 0) port_.ShutdownAndClose(s);
}

void LanLink::DropBuffers() {
    ahead_.Clear();
    behind_.Clear();
}

bool LanLink::Adopt(int s) {
    if (s < 0) return false;
    int none = -1;
    if (!tcp_.compare_exchange_strong(none, s)) return false;
    went_down_ = false;
    DropBuffers();
    port_.Prepare(s);
    return true;
}

void LanLink::HandIn(int s, const std::atomic<bool>& taker) {
    if (s < 0) return;
    for (int step = 0; step < kHandInSteps && !taker; ++step) clock_.SleepMs(kShortStepMs);
    if (!taker || !Adopt(s)) port_.Close(s);
}

Setup LanLink::AwaitHandedIn(long timeout) {
    for (int sleeps = 0; timeout > 0 && !cancel_;) {
        if (IsConnected()) return Setup::Ok;
        clock_.SleepMs(kShortStepMs);
        if (++sleeps % 10 == 0) --timeout;
    }
    return cancel_ ? Setup::Cancelled : Setup::ListenTimeout;
}

Setup LanLink::ConnectTo(const char* address, uint16_t port, bool wake_up, uint16_t wake_up_port,
                         lan::FirstWord first) {
    if (IsConnected()) return Setup::AlreadyOpen;
    const std::optional<LanEndpoint> to = ParseEndpoint(address, port);
    if (!to) return Setup::NotFound;
    const LanEndpoint wake_to{to->address, wake_up_port};

    CloseSlot(udp_);
    udp_ = port_.OpenDatagram();
    int s = port_.OpenStream();
    Setup result = Setup::Failure;
    if (udp_ >= 0 && s >= 0) {
        for (;;) {
            if (Expired()) {
                result = cancel_ ? Setup::Cancelled : Setup::NotFound;
                break;
            }
            if (cancel_) {
                result = Setup::Cancelled;
                break;
            }
            if (wake_up) {
                static constexpr char kWakeUp[8] = {};
                port_.SendDatagram(udp_, wake_to, kWakeUp);
            }
            const int64_t step_start = clock_.NowMs();
            const Dial d = port_.Connect(s, *to, StepMs(kStepMs));
            if (d == Dial::Connected) {
                result = Setup::Ok;
                break;
            }
            if (d == Dial::Failed) break;
            if (d == Dial::Refused) {
                // Nobody listens yet: wait out the step, then call again on a fresh socket.
                SleepOutStep(step_start);
                port_.Close(s);
                s = port_.OpenStream();
                if (s < 0) break;
            }
        }
    }
    if (result == Setup::Ok) {
        CloseSlot(udp_);
        if (first == lan::FirstWord::Ours) DiscardWaiting(s);
        if (Adopt(s)) return Setup::Ok;
        result = Setup::AlreadyOpen;
    }
    if (s >= 0) port_.Close(s);
    CloseSlot(udp_);
    return result;
}

Setup LanLink::ListenOn(const char* address, uint16_t port) {
    if (IsConnected()) return Setup::AlreadyOpen;
    const std::optional<LanEndpoint> at = ParseEndpoint(address, port);
    if (!at) return Setup::NotFound;
    const int ls = port_.Listen(*at);
    if (ls < 0) return Setup::Failure;
    ShutdownSlot(listener_);
    listener_ = ls;

    Setup result = Setup::ListenTimeout;
    while (!Expired()) {
        if (cancel_) {
            result = Setup::Cancelled;
            break;
        }
        const Ready r = port_.WaitReadable(ls, StepMs(kStepMs));
        if (r == Ready::Failed) {
            result = Setup::Failure;
            break;
        }
        if (r == Ready::No) continue;
        const int s = port_.Accept(ls);
        if (s < 0) {
            // The caller may have gone again; keep waiting while the countdown runs.
            clock_.SleepMs(StepMs(kShortStepMs));
            continue;
        }
        ShutdownSlot(listener_);
        if (Adopt(s)) return Setup::Ok;
        port_.Close(s);
        return Setup::AlreadyOpen;
    }
    ShutdownSlot(listener_);
    return result;
}

// Writes out everything held. A cancel stops it only before its first byte: half a packet would
// tear the stream, and the peer would read the next packets as the rest of this one. What a
// timeout leaves unsent stays held, so a later flush goes on where this one stopped.
long LanLink::WriteHeld(int s) {
    int soft_errors = 0;
    while (!behind_.Empty()) {
        if (cancel_ && behind_.sent == 0) return ML_CANCELED;
        if (Expired()) return ML_TIMEOUT;
        const long n = port_.Write(s, std::span<const char>(behind_.bytes).subspan(behind_.sent));
        if (n >= 0) {
            soft_errors = 0;
            behind_.sent += static_cast<size_t>(n);
            // The socket took part of it: go on as soon as it has room again (at most 10 ms
            // later), not after a fixed pause, which would bound a fast link to a packet per
            // pause whenever the receiver falls behind.
            if (!behind_.Empty()) port_.WaitWritable(s, kPartialSendMs);
            continue;
        }
        if (n != LanSocketPort::kBusy || ++soft_errors > kMaxSoftSendErrors) {
            ExpireNow();
            return ML_LINKDOWN;
        }
        while (!(cancel_ && behind_.sent == 0) && !Expired()) {
            if (port_.WaitWritable(s, StepMs(kShortStepMs)) != Ready::No) break;
        }
    }
    behind_.Clear();
    return 0;
}

long LanLink::SendPacket(const char* buf, long size, bool hold) {
    const int s = tcp_;
    if (s < 0) return ML_NOTCONNECT;
    if (size < 0 || size > lan::kMaxPacket || (buf == nullptr && size > 0)) return ML_FAILURE;

    const size_t total = kLanHeaderSize + static_cast<size_t>(size);
    if (!behind_.Empty() && behind_.bytes.size() + total > SendBehind::kLimit) {
        if (const long r = WriteHeld(s)) return r;
    }
    const size_t start = behind_.bytes.size();
    behind_.bytes.resize(start + total);
    char* out = behind_.bytes.data() + start;
    EncodeLanHeader(static_cast<uint32_t>(size), reinterpret_cast<unsigned char*>(out));
    if (size > 0) std::memcpy(out + kLanHeaderSize, buf, static_cast<size_t>(size));
    if (hold && behind_.bytes.size() < SendBehind::kLimit) return size;

    if (const long r = WriteHeld(s)) {
        // Not a byte of this packet went out: it was not sent, and may be sent again.
        if (behind_.sent <= start) behind_.bytes.resize(start);
        if (behind_.Empty()) behind_.Clear();
        return r;
    }
    return size;
}

long LanLink::RecvPacket(char* buf, long size) {
    const int s = tcp_;
    if (s < 0) return ML_NOTCONNECT;
    if (size < 0 || (buf == nullptr && size > 0)) return ML_FAILURE;

    // Whatever this side still holds is what the peer may be waiting for before it answers.
    if (const long r = WriteHeld(s)) return r;
    LanPacketReader reader(buf, static_cast<size_t>(size));
    for (bool first = true;; first = false) {
        if (cancel_) return ML_CANCELED;
        if (ahead_.Empty()) {
            // Arriving bytes do not restart the countdown: the packet, and any junk skipped
            // before its header, must be in within it, however the peer paces them. (What is
            // already waiting is always read once, even with no time left.)
            if (!first && Expired()) return ML_TIMEOUT;
            const long n = port_.Read(s, ahead_.bytes);
            if (n == LanSocketPort::kNothing) {
                if (Expired()) return ML_TIMEOUT;
                if (port_.WaitReadable(s, StepMs(kStepMs)) == Ready::Failed) return ML_FAILURE;
                continue;
            }
            // The peer closed or reset the link, inside a packet or between packets: either
            // way nothing more of it can come, so the link is down (not late).
            if (n < 0) return ML_LINKDOWN;
            ahead_.begin = 0;
            ahead_.end = static_cast<size_t>(n);
        }
        while (!ahead_.Empty()) {
            const size_t n = std::min(reader.Wanted(), ahead_.end - ahead_.begin);
            std::memcpy(reader.Target(), ahead_.bytes + ahead_.begin, n);
            ahead_.begin += n;
            switch (reader.Commit(n)) {
                case LanPacketReader::Status::TooLarge:
                    return ML_LINKDOWN;
                case LanPacketReader::Status::Complete:
                    return static_cast<long>(reader.Length());
                case LanPacketReader::Status::NeedMore:
                    break;
            }
        }
    }
}

bool LanLink::HasData() {
    const int s = tcp_;
    if (s < 0) return false;
    if (!ahead_.Empty()) return true;
    // A sender asks before every packet. Asking the stream again within a millisecond of an
    // empty answer only costs a system call per packet: whatever arrives is seen a moment later.
    const int64_t now = clock_.NowMs();
    if (now < next_peek_ms_) return false;
    const long n = port_.Peek(s);
    if (n > 0) return true;
    if (n == LanSocketPort::kNothing) {
        next_peek_ms_ = now + 1;
        return false;
    }
    ShutdownSlot(tcp_);
    CloseSlot(udp_);
    DropBuffers();
    went_down_ = true;
    return false;
}

void LanLink::OrderlyClose() {
    const int s = tcp_;
    if (s < 0) return;
    cancel_ = false;
    WriteHeld(s);
    clock_.SleepMs(kCloseSettleMs);
    port_.ShutdownSend(s);
    // Closing while the peer still sends would reset the link and could destroy the last packet
    // on its way to the peer, so wait for the peer's own close.
    char sink[512];
    // A peer that goes on sending is cut off when the countdown ends.
    while (!cancel_ && !Expired()) {
        const Ready r = port_.WaitReadable(s, StepMs(kStepMs));
        if (r == Ready::Failed) break;
        if (r == Ready::No) continue;
        if (port_.Read(s, sink) < 0) break;
    }
    const long left = Countdown();
    CloseSlot(udp_);
    tcp_ = -1;
    port_.CloseLingering(s, left > 0 ? static_cast<int>(left) : 0);
    DropBuffers();
}
