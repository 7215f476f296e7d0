// The serial link's state machine: a half-duplex link with numbered data frames, acknowledgement,
// enquiry and retransmission, and an orderly open and close. It does no I/O of its own: frames go
// out through the LowLayer, receive turns, the port, the presence check and the clock come from
// the SioLinkPort, and every received frame comes in through OnFrame. All of its state belongs to
// the object, so two links (a PC side and a terminal side) can run in one process.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "linkengine/transport/frame_codec.h"
#include "linkengine/transport/sio_low_layer.h"

// The states of the link.
enum class SioState : int {
    kClosed = 1,     // port closed
    kOpening = 2,    // SNRM sent, or waiting for SNRM
    kOwnTurn = 3,    // open, this side holds the turn and may send
    kClosing = 4,    // DISC or RD sent, or DISC answered
    kAwaitData = 5,  // waiting for a data frame after handing over the turn
    kAwaitAck = 6,   // data frame sent, waiting for its acknowledgement
    kPeerTurn = 7,   // open, the peer holds the turn
    kWantTurn = 8,   // this side wants to send and waits for the peer's I1
    kCanceled = 9,   // the last receive or send was cancelled (acts like 3 or 7)
};

// What answered the last data frame.
enum class SioAck : uint8_t { kNone = 0, kReceived = 1, kSendAgain = 2, kRefused = 3 };

class ML_SioState {
  public:
    static constexpr uint16_t kMaxSendSize = 32752;
    static constexpr uint16_t kMaxSendSizeSlow = 256;  // at 9600 bit/s
    static constexpr size_t kErrorTextSize = 64;
    // Largest data frame the frame codec can carry back (its frames count their check bytes).
    static constexpr size_t kMaxFrameData =
        frame::kMaxFrameBytes - frame::kCheckBytes - sio::kDataHeader < sio::kMaxData
            ? frame::kMaxFrameBytes - frame::kCheckBytes - sio::kDataHeader
            : sio::kMaxData;

    explicit ML_SioState(LowLayer& low);
    ML_SioState(const ML_SioState&) = delete;
    ML_SioState& operator=(const ML_SioState&) = delete;

    // The order of the virtual operations is part of the design; keep it.
    /* 0 */ virtual ~ML_SioState() = default;
    // Opens the link as the caller (address 1): SNRM until UA comes.
    /* 1 */ virtual long Connect(long timeout);
    // Opens the link as the waiting side (address 2): until an SNRM has been answered.
    /* 2 */ virtual long Sniff(long timeout);
    // False in states 1, 2 and 4.
    /* 3 */ virtual int IsConnect();
    // Closes the link in an orderly way; 0, or ML_NOTCONNECT when no link is up.
    /* 4 */ virtual long Disconnect(long timeout);
    // Receives one data frame into buf (at most size bytes); its length or a transport code.
    /* 5 */ virtual long Recv(char* buf, long size, long timeout);
    // Sends one data frame of size bytes (1 ... kMaxFrameData); size or a transport code.
    /* 6 */ virtual long Send(const char* buf, long size, long timeout);
    // A received data frame is waiting.
    /* 7 */ virtual int HasRecvData();
    // Makes the running loop end with ML_CANCELED; safe from any thread.
    /* 8 */ virtual void Cancel();
    /* 9 */ virtual uint16_t GetMaxSendSize();
    // The last error text ("" when none).
    /* 10 */ virtual const char* GetInternalError();
    /* 11 */ virtual void ClearInternalError();
    /* 12 */ virtual void ForceClose() {}
    // The low layer's baud code: always 5, the PC never asks for another speed.
    /* 13 */ virtual uint16_t GetExpectedBaudRate();
    // One receive turn while idle, so the peer's enquiries are answered.
    /* 14 */ virtual void Rotate();

    // The flag Cancel sets (the transport registers it, see MiddleLayer::ClearCancel).
    std::atomic<bool>& CancelFlag() { return cancel_; }

    // The frame handler: one good frame (address, control, ...) without its check sequence.
    void OnFrame(std::span<const uint8_t> frame);
    // A frame arrived damaged. With quick recovery, a side waiting for a data frame answers it
    // with REJ in the next turn, and a side waiting for its data frame's answer sends RER.
    void OnDamagedFrame() { damaged_ = true; }

    // Quick recovery (on by default): besides the answer to a damaged frame, a data frame whose
    // answer is overdue (its time on the line and two turns) is enquired about once, before the
    // regular enquiry of every tenth turn. Off, the link waits for those alone, as a side that
    // only does what the protocol requires.
    void SetQuickRecovery(bool on) { quick_recovery_ = on; }

    // The terminal's side of a baud change: asks the peer for a baud code while holding the
    // turn and switches once the peer agreed. 0, ML_TIMEOUT, ML_CANCELED, ML_LINKDOWN,
    // ML_NOTCONNECT, or ML_FAILURE (not holding the turn, unknown code).
    long RequestBaudChange(int baud_code, long timeout);

    // Readable from any thread (for watching a link from outside).
    SioState state() const { return state_.load(); }
    uint8_t sequence() const { return number_; }
    uint8_t own_address() const { return own_address_; }
    SioAck ack() const { return ack_; }

  private:
    class TurnLoop;

    void SetError(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // The port is closed and the link is over.
    void CloseLink();
    void SendControl(uint8_t control);
    void SendNumbered(uint8_t kind, uint8_t n);
    // Counts a retransmission; the third and every second one after it reset a fast port.
    void Retransmitted();
    // The fresh state of a link being opened, by either side.
    void BeginLink(uint8_t own_address);
    // Copies the waiting data frame out; its length.
    long TakeData(char* buf, long size);
    bool HasData() const { return data_length_ > 0; }
    // Common ends of the waiting loops: the peer closed or asked to close. True (with the
    // result in *result) when the loop must end.
    bool PeerGone(long timeout, long* result);
    // A waiting loop that ended on a cancel or a dead link: the state that follows and the
    // result (0 for any other end, which each loop handles itself).
    long StoppedBy(long end);
    // A send that was refused or ran out of time hands the turn to the peer.
    long HandOverTurn(long result);
    // The waiting loops of Send.
    long AwaitTurn(long timeout);
    long SendAndAwaitAck(std::span<const uint8_t> data, long timeout);
    // Turns after which the answer to a data frame of that many bytes is overdue.
    int64_t AnswerDueTurns(size_t bytes) const;

    // The unnumbered frames (link set-up and end, speed changes, rejects); false for the others.
    bool OnControlFrame(uint8_t control, std::span<const uint8_t> frame);
    // The numbered frames: data, turn, receipts and enquiries.
    void OnNumberedFrame(uint8_t control, std::span<const uint8_t> frame);
    void OnDisc();
    void OnData(std::span<const uint8_t> frame, uint8_t n);
    void OnTurn(uint8_t n);
    void OnEnquiry(uint8_t n);

    LowLayer& low_;
    std::atomic<SioState> state_{SioState::kClosed};
    uint8_t own_address_ = 0;
    uint8_t number_ = 1;  // last data frame number sent or accepted, 1 ... 15
    SioAck ack_ = SioAck::kNone;
    uint8_t frame_seen_ = 0;  // 1 a data frame was accepted, 2 an enquiry was answered
    bool disconnect_requested_ = false;
    // Set by Cancel, cleared by the loop that sees it (docs/engine.md, "Cancelling").
    std::atomic<bool> cancel_{false};
    int retransmissions_ = 0;
    bool quick_recovery_ = true;
    bool damaged_ = false;  // a damaged frame arrived since the last look
    char error_[kErrorTextSize] = {};

    // The received-data slot; length 0 means empty.
    std::array<uint8_t, sio::kMaxData> data_{};
    size_t data_length_ = 0;
};
