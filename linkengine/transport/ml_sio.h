// The serial transport for USB communication units (kind 1) and COM ports (kind 2): the link
// protocol of ML_SioState over the frame codec and the COM port named by its number.
#pragma once

#include <hxcomm_records.h>

#include <cstdint>
#include <memory>

#include "linkengine/transport/middle_layer.h"
#include "linkengine/transport/sio_com_link.h"
#include "linkengine/transport/sio_low_layer.h"
#include "linkengine/transport/sio_state.h"

class ML_Sio : public MiddleLayer {
  public:
    // A COM port (kind 2).
    explicit ML_Sio(uint16_t port_no);
    // cradle_type 1 (USB unit): the unit's presence is checked in every turn, and its absence
    // ends the link with "vcom down". Any other kind is a COM port, checked only when a unit was
    // present behind it as the link began (a plain serial line has nothing to check).
    ML_Sio(uint16_t port_no, int cradle_type);

    uint16_t PortNo() const { return port_no_; }
    int CradleType() const { return cradle_type_; }

    /* 1 */ void Finalizer() override;
    /* 2 */ void Reset() override {}
    /* 3 */ long Connect(long timeout) override;
    /* 4 */ long Sniff(long timeout) override;
    /* 5 */ int IsConnect() override;
    /* 6 */ long Disconnect(long timeout) override;
    /* 7 */ long Recv(char* buf, long size, long timeout) override;
    /* 8 */ long Send(const char* buf, long size, long timeout) override;
    /* 9 */ int HasRecvData() override;
    /* 10 */ void Cancel() override;
    /* 11 */ uint16_t GetMaxSendSize() override;
    /* 12 */ const char* GetInternalError() override;
    /* 13 */ void ClearInternalError() override;
    /* 14 */ uint16_t GetExpectedBaudRate() override;
    /* 15 */ long PreConnect(uint16_t* value, _HTVersionInfo& version, discovery_flg_t flag,
                             uint32_t param) override;
    /* 16 */ long PreConnect(uint16_t* value, int discovery_request, uint32_t param) override;
    // Opens the port, answers a terminal's discovery packet if one comes within 119 ms, and
    // closes the port again: 0 the terminal wants to connect, ML_REFUSED it refuses or only
    // looks, ML_TIMEOUT nothing usable came; or the port's open error.
    /* 17 */ long PreSniff() override;
    /* 18 */ void Rotate() override;
    /* 19 */ void ForceClose(int) override {}
    // Open the port for waiting and for calling; both ignore their arguments.
    /* 22 */ virtual long OpenSniffPort(int, int);
    /* 23 */ virtual long OpenConnectPort(int, int);
    // Opens the port at 115200 bit/s: 0, ML_NOTFOUND, ML_INUSE or ML_FAILURE.
    /* 24 */ virtual long OpenPort();

    // The link's parts, for tests and tools (the terminal side asks for baud changes).
    ML_SioState& link_state() { return state_; }
    ComPort& com_port() { return link_->com(); }
    bool watching_unit() const { return link_->watching(); }

  private:
    void StartLink();

    uint16_t port_no_;
    int cradle_type_;
    std::unique_ptr<SioComLink> link_;
    LowLayer low_;
    ML_SioState state_;
};
