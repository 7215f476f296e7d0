// What the serial link's state machine needs from beneath it. The state machine itself does no
// I/O: frames go out, receive turns run, the port is closed or reset and time is read only
// through this interface, so tests and the fuzz target can drive it with a scripted port.
#pragma once

#include <cstdint>
#include <span>

class SioLinkPort {
  public:
    virtual ~SioLinkPort() = default;

    // Sends one link frame (address, control, ...); false when the write failed.
    virtual bool SendFrame(std::span<const uint8_t> frame) = 0;
    // One receive turn: reads for at most one turn (100 ms on a real port) and hands every good
    // frame to the frame handler (ML_SioState::OnFrame).
    virtual void ReceiveTurn() = 0;
    // Closes the port (the link is over).
    virtual void ClosePort() = 0;
    // Switches the port to a baud code (a baud change agreed with the peer).
    virtual void SetBaudCode(int baud_code) = 0;
    // The port's current baud code.
    virtual int BaudCode() = 0;
    // Recovery at high speeds: closes and opens the port again and sets the same code.
    virtual void PortReset() = 0;
    // Whether the communication unit behind the port is (still) there.
    virtual bool UnitPresent() = 0;
    // Milliseconds of a monotonic clock.
    virtual uint32_t NowMs() = 0;
};
