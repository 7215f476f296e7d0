// The serial frame codec: wraps each link frame for the COM port and cuts the received byte
// stream back into checked frames, which it hands to one frame handler. One control block serves
// the one serial link of a process (phyctrl::Instance()); tests make their own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "linkengine/transport/frame_codec.h"
#include "linkengine/transport/frame_receiver.h"

// What the codec needs of the port beneath it (the COM port layer provides it).
class PhyPort : public frame::FrameSink {
  public:
    // Input state: -1 closed, -2 a write is in progress, 0 bytes are waiting, -3 none are.
    virtual int InputPoll() = 0;
    // Reads what is waiting, at most n bytes; returns the count (0 when nothing came).
    virtual long Read(uint8_t* buf, size_t n) = 0;
    // Writes out what PutByte collected; true when the write succeeded.
    virtual bool Flush() = 0;
    virtual void SetSpeed(int baud_code) = 0;
    virtual void Close() = 0;
};

class phyctrl {
  public:
    // Called for each received frame: entry index (1 ... 14), error code (0 = good), length
    // without the check sequence, the frame bytes. The entry is released when the call returns
    // (a handler may release it earlier with Release).
    using FrameHandler =
        std::function<void(int index, int error, long length, const uint8_t* frame)>;

    static constexpr std::array<uint8_t, 4> kSignature = {0x40, 0x49, 0x52, 0x00};
    static constexpr int kExtraFlagsAtStart = 10;
    static constexpr int kExtraFlagsOpen = 5;
    static constexpr int kTurnMs = 100;
    static constexpr size_t kReadBlock = 2048;

    phyctrl();
    phyctrl(const phyctrl&) = delete;
    phyctrl& operator=(const phyctrl&) = delete;

    // The process-wide control block of the serial link.
    static phyctrl& Instance();

    // Link start: resets the block, keeps the port and the handler, sets the baud code (which
    // switches the port's speed). Returns 0.
    int Open(PhyPort& port, FrameHandler handler, int baud_code);
    // Clears the open flag and closes the port.
    void Close();
    // Sends one link frame; 0 when the write succeeded, -1 otherwise (closed codec, empty or
    // over-long frame, failed write).
    int Send(std::span<const uint8_t> link_frame);
    // One receive turn: reads the port for at most 100 ms, stopping as soon as a frame is
    // complete, then hands every queued frame to the handler in arrival order. Returns the number
    // of frames handed over, or -1 when the codec is not open.
    int ReceiveTurn();
    void Release(int index);

    // Switches the port to a baud code (Part of a baud change agreed by the link).
    void SetBaudCode(int baud_code);
    int baud_code() const { return baud_code_; }
    void set_extra_flags(int n) { extra_flags_ = n; }
    int extra_flags() const { return extra_flags_; }
    bool is_open() const { return Valid() && open_; }
    bool sending() const { return sending_; }
    bool receiving() const { return receiving_; }

  private:
    bool Valid() const { return signature_ == kSignature; }
    // Feeds the decoder; bytes the full buffer cannot take yet are kept for the next turn.
    void Absorb(std::span<const uint8_t> bytes);
    int Dispatch();

    std::array<uint8_t, 4> signature_{};
    bool open_ = false;
    bool receiving_ = false;
    bool sending_ = false;
    int extra_flags_ = kExtraFlagsAtStart;
    int baud_code_ = -1;
    PhyPort* port_ = nullptr;
    FrameHandler handler_;
    std::array<uint8_t, frame::kReceiveBufferBytes> buffer_{};
    frame::FrameReceiver receiver_{buffer_};
    std::array<uint8_t, kReadBlock> held_{};  // input read but not yet taken by the receiver
    size_t held_len_ = 0;
};
