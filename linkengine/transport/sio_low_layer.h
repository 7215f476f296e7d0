// Builds the serial link's frames (address, control, and for data and baud-change frames their
// payload) and hands them to the port; keeps the port speed and the baud-change flags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "linkengine/transport/sio_link_port.h"

namespace sio {

// Addresses: the side that calls Connect and the side that waits with Sniff.
constexpr uint8_t kCallerAddress = 1;
constexpr uint8_t kWaiterAddress = 2;

// Control bytes. Numbered frames carry the sequence number 1 ... 15 in the low four bits.
constexpr uint8_t kI0 = 0x00;       // data frame n
constexpr uint8_t kI1 = 0x10;       // turn: the receiver may send now
constexpr uint8_t kRnr = 0x50;      // data frame n received, but this side wants to send
constexpr uint8_t kRej = 0x90;      // send data frame n again
constexpr uint8_t kRr = 0xB0;       // data frame n received
constexpr uint8_t kRer = 0xD0;      // enquiry: has data frame n arrived?
constexpr uint8_t kDisc = 0x35;     // DISC from the caller, RD (please close) from the waiter
constexpr uint8_t kUa = 0x37;       // acknowledges SNRM or DISC
constexpr uint8_t kSnrm = 0x39;     // open the link
constexpr uint8_t kReqChbr = 0x73;  // request a baud change: 1, baud code
constexpr uint8_t kRst = 0x75;      // reset (the caller's answer to FRMR)
constexpr uint8_t kResChbr = 0x77;  // baud change agreed: 1, baud code
constexpr uint8_t kFrmr = 0x79;     // frame rejected

constexpr size_t kMaxData = 32768;     // data bytes of one data frame
constexpr size_t kDataHeader = 4;      // address, control, length (high byte first)
constexpr uint8_t kBaudFrameMark = 1;  // third byte of the baud-change frames
constexpr int kExpectedBaudCode = 5;   // the PC's code: 115200, the speed the port opens at
constexpr uint32_t kOpeningSpeed = 115200;

constexpr uint8_t NumberedControl(uint8_t kind, uint8_t n) {
    return static_cast<uint8_t>(kind | (n & 0x0F));
}

}  // namespace sio

class LowLayer {
  public:
    explicit LowLayer(SioLinkPort& port) : port_(port) { frame_.reserve(16); }
    LowLayer(const LowLayer&) = delete;
    LowLayer& operator=(const LowLayer&) = delete;

    // The port was opened: it runs at its opening speed, no baud change is under way.
    void Opened();

    // A two-byte frame: the sender's address and a control byte.
    bool SendControl(uint8_t address, uint8_t control);
    // A data frame I0 numbered n; at most sio::kMaxData bytes.
    bool SendData(uint8_t address, uint8_t n, std::span<const uint8_t> data);
    // ReqCHBR or ResCHBR with a baud code.
    bool SendBaud(uint8_t address, uint8_t control, uint8_t baud_code);

    // Switches the port to an agreed baud code; false (nothing done) for an unknown code.
    bool ChangeBaud(int baud_code);
    // Asks the peer for a baud change (the terminal's side of a baud change).
    bool RequestBaud(uint8_t address, uint8_t baud_code);

    uint32_t speed() const { return speed_; }
    int expected_baud_code() const { return sio::kExpectedBaudCode; }
    bool baud_asked() const { return baud_asked_; }
    bool baud_answered() const { return baud_answered_; }
    void set_baud_answered(bool v) { baud_answered_ = v; }
    void clear_baud_asked() { baud_asked_ = false; }
    SioLinkPort& port() { return port_; }

  private:
    SioLinkPort& port_;
    uint32_t speed_ = sio::kOpeningSpeed;
    bool baud_asked_ = false;
    bool baud_answered_ = false;
    std::vector<uint8_t> frame_;
};
