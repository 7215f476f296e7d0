/*
 * Lays out the link's frames byte by byte for the port and tracks its speed and any baud change
 * under way. RequestBaud marks a change as pending, ChangeBaud applies a code, and Opened puts
 * both back to their starting state.
 */
#include "linkengine/transport/sio_low_layer.h"

#include <algorithm>

#include "linkengine/transport/baud_code.h"

void LowLayer::Opened() {
    speed_ = sio::kOpeningSpeed;
    baud_asked_ = false;
    baud_answered_ = false;
}

bool LowLayer::SendControl(uint8_t address, uint8_t control) {
    const uint8_t frame[2] = {address, control};
    return port_.SendFrame(frame);
}

bool LowLayer::SendData(uint8_t address, uint8_t n, std::span<const uint8_t> data) {
    if (data.size() > sio::kMaxData) return false;
    frame_.resize(sio::kDataHeader + data.size());
    frame_[0] = address;
    frame_[1] = sio::NumberedControl(sio::kI0, n);
    // High byte first: 32768 data bytes, the most let through, give 0x80, 0x00.
    frame_[2] = static_cast<uint8_t>(data.size() >> 8);
    frame_[3] = static_cast<uint8_t>(data.size() & 0xFF);
    std::copy(data.begin(), data.end(), frame_.begin() + sio::kDataHeader);
    return port_.SendFrame(frame_);
}

bool LowLayer::SendBaud(uint8_t address, uint8_t control, uint8_t baud_code) {
    const uint8_t frame[4] = {address, control, sio::kBaudFrameMark, baud_code};
    return port_.SendFrame(frame);
}

bool LowLayer::ChangeBaud(int baud_code) {
    const uint32_t speed = BaudCodeSpeed(baud_code);
    // Rejecting an unknown code before touching the port keeps speed_ in step with it.
    if (speed == 0) return false;
    port_.SetBaudCode(baud_code);
    speed_ = speed;
    return true;
}

bool LowLayer::RequestBaud(uint8_t address, uint8_t baud_code) {
    if (BaudCodeSpeed(baud_code) == 0) return false;
    // Stays set even if the write fails, until clear_baud_asked or Opened.
    baud_asked_ = true;
    return SendBaud(address, sio::kReqChbr, baud_code);
}
