#include "linkengine/transport/sio_com_link.h"

#include "linkengine/transport/sio_low_layer.h"

SioComLink::SioComLink(uint16_t port_value, Watch watch)
    : port_value_(port_value), watch_(watch), phy_(std::make_unique<phyctrl>()) {}

int SioComLink::Open() {
    return com_.Open(port_value_, sio::kOpeningSpeed);
}

void SioComLink::Start(FrameHandler handler, DamageHandler damaged) {
    phy_->Open(
        com_,
        [handler = std::move(handler), damaged = std::move(damaged)](int, int error, long length,
                                                                     const uint8_t* frame) {
            // Frames the codec found broken are dropped; the link may ask for them again at once
            // rather than wait for the peer's enquiry. A run of too few bytes is no frame.
            if (error != 0) {
                if (error != frame::kFrameTooShort && damaged) damaged();
                return;
            }
            if (length <= 0 || frame == nullptr) return;
            handler(std::span<const uint8_t>(frame, static_cast<size_t>(length)));
        },
        sio::kExpectedBaudCode);
    // A plain serial line has no unit behind it that could be checked; a COM port that is a
    // unit's virtual port is watched as the unit itself is.
    watching_ = watch_ == Watch::kAlways || com_.IsUsbUnitPresent(com_number());
}

bool SioComLink::SendFrame(std::span<const uint8_t> frame) {
    return phy_->Send(frame) == 0;
}

void SioComLink::ReceiveTurn() {
    phy_->ReceiveTurn();
}

void SioComLink::ClosePort() {
    phy_->Close();
    com_.Close();
}

void SioComLink::SetBaudCode(int baud_code) {
    phy_->SetBaudCode(baud_code);
}

int SioComLink::BaudCode() {
    return com_.baud_code();
}

void SioComLink::PortReset() {
    (void)com_.PortReset();
}

bool SioComLink::UnitPresent() {
    return !watching_ || com_.IsUsbUnitPresent(com_number());
}

uint32_t SioComLink::NowMs() {
    return ComTickMs();
}
