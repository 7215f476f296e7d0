// The serial link's way to its COM port: the port layer (ComPort) and the frame codec (phyctrl)
// of one link, behind the interface the state machine drives. Each object has its own port and
// codec, so a process may hold more than one (the factory still makes only one serial link).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "linkengine/transport/com_port.h"
#include "linkengine/transport/phyctrl.h"
#include "linkengine/transport/sio_link_port.h"

class SioComLink final : public SioLinkPort {
  public:
    // When the presence of the USB communication unit is checked in every turn.
    enum class Watch : uint8_t {
        kAlways,            // a USB unit (kind 1): absent means "vcom down"
        kIfPresentAtStart,  // a COM port (kind 2): only when a unit sat behind it as the link began
    };
    using FrameHandler = std::function<void(std::span<const uint8_t> frame)>;
    // Told of each frame that arrived damaged (its check or framing was wrong).
    using DamageHandler = std::function<void()>;

    // port_value: the COM number in the low byte, a non-zero high byte for the modem form.
    SioComLink(uint16_t port_value, Watch watch);
    SioComLink(const SioComLink&) = delete;
    SioComLink& operator=(const SioComLink&) = delete;

    // Opens the port at 115200 bit/s: 0 or a system error number (2 not found, 5 busy).
    int Open();
    // Starts the codec at baud code 5 on the open port and decides whether the unit is watched.
    void Start(FrameHandler handler, DamageHandler damaged = {});

    int com_number() const { return port_value_ & 0xFF; }
    bool watching() const { return watching_; }
    ComPort& com() { return com_; }

    bool SendFrame(std::span<const uint8_t> frame) override;
    void ReceiveTurn() override;
    void ClosePort() override;
    void SetBaudCode(int baud_code) override;
    int BaudCode() override;
    void PortReset() override;
    bool UnitPresent() override;
    uint32_t NowMs() override;

  private:
    uint16_t port_value_;
    Watch watch_;
    bool watching_ = false;
    ComPort com_;
    std::unique_ptr<phyctrl> phy_;  // three frame buffers: kept off the caller's object
};
