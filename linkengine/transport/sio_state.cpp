#include "linkengine/transport/sio_state.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "linkengine/transport/baud_code.h"
#include "linkengine/transport/link_sequence.h"
#include "linkengine/transport/middle_layer.h"

namespace {

constexpr int kTurnsPerSecond = 10;
constexpr int kSnrmEvery = 10;  // turns between repeated SNRM and DISC
constexpr int kRerEvery = 10;   // turns between enquiries while a data frame waits for its answer
constexpr int kI1Every = 14;    // turns between repeated I1 and RD
constexpr int kAnswerMarginTurns = 2;  // beyond a data frame's time on the line
// Bytes a data frame adds to its data on the line (flags, address, control, length, check) and
// the share the codec's escapes add at most on random data.
constexpr size_t kFrameOverhead = 8;
constexpr size_t kEscapeShareDivisor = 64;

bool IsFastBaudCode(int code) {
    return code >= 6 && code <= 9;
}

}  // namespace

// The limits of one waiting loop: at most 10·t turns and t seconds of the port's clock (t <= 0
// counts as 1). Each turn first polls the cancel flag and the unit's presence.
class ML_SioState::TurnLoop {
  public:
    TurnLoop(ML_SioState& s, long timeout) : s_(s), port_(s.low_.port()) {
        const int64_t t = timeout <= 0 ? 1 : std::min<int64_t>(timeout, 1'000'000);
        max_turns_ = t * kTurnsPerSecond;
        budget_ms_ = t * 1000;
        start_ms_ = port_.NowMs();
    }

    // False when the loop is over; end() then tells why.
    bool Turn() {
        if (s_.cancel_.exchange(false)) {
            s_.SetError("request is canceled");
            end_ = ML_CANCELED;
            return false;
        }
        if (!port_.UnitPresent()) {
            s_.SetError("vcom down");
            end_ = ML_LINKDOWN;
            return false;
        }
        const uint32_t elapsed = port_.NowMs() - start_ms_;
        if (turns_ >= max_turns_ || elapsed >= budget_ms_) {
            end_ = ML_TIMEOUT;
            return false;
        }
        ++turns_;
        port_.ReceiveTurn();
        return true;
    }
    bool Every(int n) const { return turns_ > 0 && turns_ % n == 0; }
    long end() const { return end_; }

  private:
    ML_SioState& s_;
    SioLinkPort& port_;
    int64_t max_turns_ = 0;
    int64_t budget_ms_ = 0;
    uint32_t start_ms_ = 0;
    int64_t turns_ = 0;
    long end_ = ML_TIMEOUT;
};

ML_SioState::ML_SioState(LowLayer& low) : low_(low) {}

void ML_SioState::SetError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(error_, sizeof error_, fmt, args);
    va_end(args);
}

void ML_SioState::CloseLink() {
    low_.port().ClosePort();
    state_ = SioState::kClosed;
}

void ML_SioState::SendControl(uint8_t control) {
    low_.SendControl(own_address_, control);
}

void ML_SioState::SendNumbered(uint8_t kind, uint8_t n) {
    low_.SendControl(own_address_, sio::NumberedControl(kind, n));
}

void ML_SioState::Retransmitted() {
    ++retransmissions_;
    // A port at one of the fast speeds can hang; the third retransmission and every second one
    // after it reopen it.
    if (retransmissions_ >= 3 && retransmissions_ % 2 == 1 &&
        IsFastBaudCode(low_.port().BaudCode())) {
        low_.port().PortReset();
    }
}

void ML_SioState::BeginLink(uint8_t own_address) {
    low_.Opened();
    own_address_ = own_address;
    number_ = 1;
    ack_ = SioAck::kNone;
    frame_seen_ = 0;
    disconnect_requested_ = false;
    cancel_ = false;
    retransmissions_ = 0;
    data_length_ = 0;  // data left over from an earlier link is not this link's
}

long ML_SioState::Connect(long timeout) {
    if (state_ != SioState::kClosed) return ML_INUSE;
    BeginLink(sio::kCallerAddress);
    error_[0] = '\0';

    SendControl(sio::kSnrm);
    state_ = SioState::kOpening;
    TurnLoop loop(*this, timeout);
    while (state_ != SioState::kOwnTurn) {
        if (!loop.Turn()) {
            CloseLink();
            return loop.end();
        }
        if (state_ != SioState::kOwnTurn && loop.Every(kSnrmEvery)) {
            SendControl(sio::kSnrm);
            Retransmitted();
        }
    }
    return 0;
}

long ML_SioState::Sniff(long timeout) {
    if (state_ != SioState::kClosed) return ML_INUSE;
    BeginLink(sio::kWaiterAddress);
    state_ = SioState::kOpening;

    TurnLoop loop(*this, timeout);
    long result = ML_TIMEOUT;
    for (;;) {
        if (state_ == SioState::kPeerTurn) return 0;
        if (state_ == SioState::kClosed) {
            SetError("status is init");
            result = ML_CANCELED;
            break;
        }
        if (!loop.Turn()) {
            result = loop.end();
            break;
        }
    }
    CloseLink();
    return result;
}

int ML_SioState::IsConnect() {
    return state_ != SioState::kClosed && state_ != SioState::kOpening &&
           state_ != SioState::kClosing;
}

long ML_SioState::Disconnect(long timeout) {
    if (!IsConnect() && state_ != SioState::kClosing) return ML_NOTCONNECT;
    cancel_ = false;
    disconnect_requested_ = false;
    retransmissions_ = 0;

    if (own_address_ == sio::kCallerAddress) {
        SendControl(sio::kDisc);
        state_ = SioState::kClosing;
        TurnLoop loop(*this, timeout);
        while (state_ != SioState::kClosed && loop.Turn()) {
            if (state_ != SioState::kClosed && loop.Every(kSnrmEvery)) {
                SendControl(sio::kDisc);
                Retransmitted();
            }
        }
    } else {
        SendControl(sio::kDisc);  // RD: asks the caller to close
        TurnLoop loop(*this, timeout);
        // The caller's DISC moves the link to state 4, a second one straight on to state 1.
        while (state_ != SioState::kClosing && state_ != SioState::kClosed && loop.Turn()) {
            if (state_ != SioState::kClosing && state_ != SioState::kClosed &&
                loop.Every(kI1Every)) {
                SendControl(sio::kDisc);
                Retransmitted();
            }
        }
        if (state_ == SioState::kClosing) {
            // Stay a moment to answer a DISC repeated because our UA was lost.
            TurnLoop linger(*this, 1);
            while (state_ != SioState::kClosed && linger.Turn()) {
            }
        }
    }
    CloseLink();
    return 0;
}

long ML_SioState::TakeData(char* buf, long size) {
    const size_t n = std::min(data_length_, static_cast<size_t>(size));
    std::memcpy(buf, data_.data(), n);
    data_length_ = 0;
    state_ = SioState::kPeerTurn;
    return static_cast<long>(n);
}

bool ML_SioState::PeerGone(long timeout, long* result) {
    if (state_ == SioState::kClosed || state_ == SioState::kClosing) {
        SetError("status is %d", static_cast<int>(state_.load()));
        CloseLink();
        *result = ML_LINKDOWN;
        return true;
    }
    if (disconnect_requested_) {
        SetError("RD request recv");
        Disconnect(timeout);
        *result = ML_LINKDOWN;
        return true;
    }
    return false;
}

long ML_SioState::Recv(char* buf, long size, long timeout) {
    if (!IsConnect()) return ML_NOTCONNECT;
    if (state_ == SioState::kAwaitData || state_ == SioState::kAwaitAck ||
        state_ == SioState::kWantTurn) {
        return ML_FAILURE;
    }
    if (buf == nullptr || size <= 0) return ML_FAILURE;
    retransmissions_ = 0;
    if (HasData()) return TakeData(buf, size);

    if (state_ == SioState::kOwnTurn) {
        number_ = NextLinkSequence(number_);
        SendNumbered(sio::kI1, number_);
    } else if (state_ == SioState::kCanceled) {
        // The cancelled call may already have handed over the turn, and the peer may be sending
        // the next frame: repeat the same I1, so that frame is still the one we expect.
        SendNumbered(sio::kI1, number_);
    }
    const uint8_t remembered = number_;
    state_ = SioState::kAwaitData;
    frame_seen_ = 0;

    TurnLoop loop(*this, timeout);
    damaged_ = false;
    while (!HasData()) {
        long result = 0;
        if (PeerGone(timeout, &result)) return result;
        if (!loop.Turn()) {
            if (const long r = StoppedBy(loop.end())) return r;
            break;
        }
        if (!HasData() && damaged_ && quick_recovery_ && state_ == SioState::kAwaitData) {
            // Most likely the data frame we wait for: ask for it again now, as the answer to the
            // sender's enquiry would. A sender not waiting for an answer ignores REJ.
            SendNumbered(sio::kRej, NextLinkSequence(number_));
        }
        damaged_ = false;
        if (!HasData() && frame_seen_ == 0 && loop.Every(kI1Every)) {
            SendNumbered(sio::kI1, number_);
            Retransmitted();
        }
    }
    if (HasData()) return TakeData(buf, size);
    if (number_ != remembered) {
        // The peer answered with an I1 of its own: both sides wait. The link stays usable.
        state_ = SioState::kCanceled;
        return ML_TIMEOUT;
    }
    SetError("seq error(%d, %d)", number_, remembered);
    CloseLink();
    return ML_LINKDOWN;
}

long ML_SioState::StoppedBy(long end) {
    if (end == ML_CANCELED) {
        state_ = SioState::kCanceled;
        return ML_CANCELED;
    }
    if (end == ML_LINKDOWN) {
        CloseLink();
        return ML_LINKDOWN;
    }
    return 0;
}

long ML_SioState::HandOverTurn(long result) {
    number_ = NextLinkSequence(number_);
    SendNumbered(sio::kI1, number_);
    state_ = SioState::kPeerTurn;
    return result;
}

long ML_SioState::AwaitTurn(long timeout) {
    ack_ = SioAck::kNone;
    state_ = SioState::kWantTurn;
    TurnLoop loop(*this, timeout);
    while (state_ != SioState::kOwnTurn) {
        long result = 0;
        if (PeerGone(timeout, &result)) return result;
        if (!loop.Turn()) {
            if (const long r = StoppedBy(loop.end())) return r;
            SetError("watch_dog_timer is timeout");
            Disconnect(0);
            return ML_LINKDOWN;
        }
    }
    return 0;
}

long ML_SioState::SendAndAwaitAck(std::span<const uint8_t> data, long timeout) {
    ack_ = SioAck::kNone;
    number_ = NextLinkSequence(number_);
    low_.SendData(own_address_, number_, data);
    state_ = SioState::kAwaitAck;
    bool sent_again = false;
    // Turns since the frame last went out, and whether it was enquired about early since.
    const int64_t due = AnswerDueTurns(data.size());
    int64_t waited = 0;
    bool enquired = false;
    damaged_ = false;

    TurnLoop loop(*this, timeout);
    for (;;) {
        if (ack_ == SioAck::kReceived || state_ == SioState::kOwnTurn) {
            return static_cast<long>(data.size());
        }
        if (ack_ == SioAck::kRefused || state_ == SioState::kPeerTurn) {
            return HandOverTurn(ML_REFUSED);
        }
        if (ack_ == SioAck::kSendAgain) {
            ack_ = SioAck::kNone;
            low_.SendData(own_address_, number_, data);
            sent_again = true;
            Retransmitted();
            waited = 0;
            enquired = false;
        }
        long result = 0;
        if (PeerGone(timeout, &result)) return result;
        if (!loop.Turn()) {
            if (const long r = StoppedBy(loop.end())) return r;
            if (sent_again) return HandOverTurn(ML_TIMEOUT);
            SetError("watch_dog_timer is timeout");
            Disconnect(0);
            return ML_LINKDOWN;
        }
        ++waited;
        const bool waiting = state_ == SioState::kAwaitAck && ack_ == SioAck::kNone;
        if (waiting && loop.Every(kRerEvery)) {
            SendNumbered(sio::kRer, number_);
            Retransmitted();
        } else if (waiting && quick_recovery_ && (damaged_ || (!enquired && waited >= due))) {
            // The answer was damaged, or the frame itself: the enquiry's answer (RR, or REJ
            // when the frame was lost) tells which, well before the tenth turn.
            SendNumbered(sio::kRer, number_);
            enquired = true;
        }
        damaged_ = false;
    }
}

int64_t ML_SioState::AnswerDueTurns(size_t bytes) const {
    const uint64_t on_line = bytes + kFrameOverhead + bytes / kEscapeShareDivisor;
    const uint64_t bits_per_second = std::max<uint32_t>(low_.speed(), 1);
    // Ten bits a byte (8N1); turns of 100 ms, rounded up.
    const uint64_t ms = (on_line * 10 * 1000 + bits_per_second - 1) / bits_per_second;
    return static_cast<int64_t>((ms + 99) / 100) + kAnswerMarginTurns;
}

long ML_SioState::Send(const char* buf, long size, long timeout) {
    if (!IsConnect()) return ML_NOTCONNECT;
    if (state_ == SioState::kAwaitData || state_ == SioState::kAwaitAck ||
        state_ == SioState::kWantTurn) {
        return ML_FAILURE;
    }
    if (buf == nullptr || size <= 0 || static_cast<size_t>(size) > kMaxFrameData) {
        return ML_FAILURE;
    }
    retransmissions_ = 0;
    if (state_ == SioState::kPeerTurn || state_ == SioState::kCanceled) {
        // The peer holds the turn: wait for its I1 first, then send with a countdown of its own.
        const long r = AwaitTurn(timeout);
        if (r != 0) return r;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(buf);
    return SendAndAwaitAck(std::span<const uint8_t>(bytes, static_cast<size_t>(size)), timeout);
}

int ML_SioState::HasRecvData() {
    return HasData() ? 1 : 0;
}

void ML_SioState::Cancel() {
    cancel_ = true;
}

uint16_t ML_SioState::GetMaxSendSize() {
    return low_.speed() == 9600 ? kMaxSendSizeSlow : kMaxSendSize;
}

const char* ML_SioState::GetInternalError() {
    return error_;
}

void ML_SioState::ClearInternalError() {
    error_[0] = '\0';
}

uint16_t ML_SioState::GetExpectedBaudRate() {
    return static_cast<uint16_t>(low_.expected_baud_code());
}

void ML_SioState::Rotate() {
    if (state_ != SioState::kClosed) low_.port().ReceiveTurn();
}

long ML_SioState::RequestBaudChange(int baud_code, long timeout) {
    if (!IsConnect()) return ML_NOTCONNECT;
    if (state_ != SioState::kOwnTurn || BaudCodeSpeed(baud_code) == 0) return ML_FAILURE;
    retransmissions_ = 0;
    low_.RequestBaud(own_address_, static_cast<uint8_t>(baud_code));
    TurnLoop loop(*this, timeout);
    while (low_.baud_asked()) {
        long result = 0;
        if (PeerGone(timeout, &result)) return result;
        if (!loop.Turn()) {
            low_.clear_baud_asked();
            if (loop.end() == ML_LINKDOWN) CloseLink();
            return loop.end();
        }
    }
    return 0;
}

void ML_SioState::OnFrame(std::span<const uint8_t> frame) {
    if (frame.size() < 2) return;
    const uint8_t address = frame[0];
    if ((address != sio::kCallerAddress && address != sio::kWaiterAddress) ||
        address == own_address_) {
        return;
    }
    // A closed link has no port to answer on.
    if (state_ == SioState::kClosed) return;

    const uint8_t control = frame[1];
    if (!OnControlFrame(control, frame)) OnNumberedFrame(control, frame);
}

bool ML_SioState::OnControlFrame(uint8_t control, std::span<const uint8_t> frame) {
    switch (control) {
        case sio::kDisc:
            OnDisc();
            return true;
        case sio::kUa:
            if (state_ == SioState::kOpening) {
                state_ = SioState::kOwnTurn;
            } else if (state_ == SioState::kClosing) {
                state_ = SioState::kClosed;
            }
            return true;
        case sio::kSnrm:
            if (state_ == SioState::kOpening) {
                SendControl(sio::kUa);
                state_ = SioState::kPeerTurn;
            } else if (state_ == SioState::kAwaitData || state_ == SioState::kPeerTurn) {
                SendControl(sio::kUa);  // our UA was lost
            } else {
                SendControl(sio::kFrmr);
            }
            return true;
        case sio::kReqChbr:
            if (frame.size() >= 4 && frame[2] == sio::kBaudFrameMark &&
                BaudCodeSpeed(frame[3]) != 0) {
                low_.SendBaud(own_address_, sio::kResChbr, frame[3]);
                low_.ChangeBaud(frame[3]);
                low_.set_baud_answered(true);
            }
            return true;
        case sio::kRst:
            if (own_address_ == sio::kWaiterAddress && IsConnect()) state_ = SioState::kClosing;
            return true;
        case sio::kResChbr:
            // Only an answer to our own request: an agreement nobody asked for must not end a
            // wait as if the turn had come.
            if (low_.baud_asked() && frame.size() >= 4 && frame[2] == sio::kBaudFrameMark &&
                BaudCodeSpeed(frame[3]) != 0) {
                state_ = SioState::kOwnTurn;
                low_.ChangeBaud(frame[3]);
                low_.clear_baud_asked();
            }
            return true;
        case sio::kFrmr:
            if (state_ == SioState::kClosing) {
                state_ = SioState::kClosed;
            } else if (state_ == SioState::kOpening) {
                SendControl(sio::kRst);
            }
            return true;
        default:
            break;
    }
    return false;
}

void ML_SioState::OnNumberedFrame(uint8_t control, std::span<const uint8_t> frame) {
    const uint8_t kind = control & 0xF0;
    const uint8_t n = control & 0x0F;
    if (n == 0) return;  // numbers run 1 ... 15
    switch (kind) {
        case sio::kI0:
            OnData(frame, n);
            return;
        case sio::kI1:
            OnTurn(n);
            return;
        case sio::kRr:
            if ((state_ == SioState::kAwaitAck || state_ == SioState::kWantTurn ||
                 state_ == SioState::kCanceled) &&
                n == number_) {
                ack_ = SioAck::kReceived;
                state_ = SioState::kOwnTurn;
            }
            return;
        case sio::kRnr:
            if (state_ == SioState::kAwaitAck && n == number_) ack_ = SioAck::kRefused;
            return;
        case sio::kRej:
            if (state_ == SioState::kAwaitAck && n == number_) ack_ = SioAck::kSendAgain;
            return;
        case sio::kRer:
            OnEnquiry(n);
            return;
        default:
            return;  // 0xE0 ... 0xFF and the rest are ignored
    }
}

void ML_SioState::OnDisc() {
    if (own_address_ == sio::kCallerAddress) {
        disconnect_requested_ = true;  // RD: the waiting side asks us to close
        return;
    }
    if (IsConnect()) {
        SendControl(sio::kUa);
        state_ = SioState::kClosing;
    } else if (state_ == SioState::kClosing) {
        SendControl(sio::kUa);
        CloseLink();
    } else {
        SendControl(sio::kFrmr);
    }
}

void ML_SioState::OnData(std::span<const uint8_t> frame, uint8_t n) {
    if (frame.size() < sio::kDataHeader) return;
    const size_t length = (static_cast<size_t>(frame[2]) << 8) | frame[3];
    if (frame.size() != length + sio::kDataHeader || length > data_.size() || HasData()) return;
    if (!IsNextLinkSequence(number_, n)) return;  // a duplicate, or one from the wrong place
    if (state_ == SioState::kAwaitData || state_ == SioState::kPeerTurn) {
        state_ = SioState::kPeerTurn;
        number_ = n;
        frame_seen_ = 1;
        std::copy(frame.begin() + sio::kDataHeader, frame.end(), data_.begin());
        data_length_ = length;
        SendNumbered(sio::kRr, n);
    } else if (state_ == SioState::kWantTurn) {
        number_ = n;
        std::copy(frame.begin() + sio::kDataHeader, frame.end(), data_.begin());
        data_length_ = length;
        SendNumbered(sio::kRnr, n);
    }
}

void ML_SioState::OnTurn(uint8_t n) {
    switch (state_.load()) {
        case SioState::kAwaitData:
            // Both sides want to receive: take the peer's number and step past it.
            number_ = NextLinkSequence(n);
            return;
        case SioState::kAwaitAck:
            if (n == number_) ack_ = SioAck::kSendAgain;
            return;
        case SioState::kPeerTurn:
        case SioState::kWantTurn:
            number_ = n;
            state_ = SioState::kOwnTurn;
            return;
        default:
            return;
    }
}

void ML_SioState::OnEnquiry(uint8_t n) {
    if (state_ == SioState::kAwaitData || state_ == SioState::kPeerTurn) {
        if (n == number_) {
            frame_seen_ = 2;
            SendNumbered(sio::kRr, n);
        } else if (n == NextLinkSequence(number_)) {
            frame_seen_ = 2;  // the data frame was lost
            SendNumbered(sio::kRej, n);
        }
    } else if (IsConnect() && n == number_) {
        frame_seen_ = 2;
        SendNumbered(sio::kRr, n);
    }
}
