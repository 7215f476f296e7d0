// The serial transport for USB communication units and COM ports.
//
// Only its outer shape exists so far: it knows its COM number and answers every link operation
// with ML_NOTFOUND until the serial link protocol and the port layer are in place.
#pragma once

#include <atomic>
#include <cstdint>

#include "linkengine/transport/middle_layer.h"

class ML_Sio : public MiddleLayer {
  public:
    explicit ML_Sio(uint16_t port_no);

    uint16_t PortNo() const { return port_no_; }

    void Finalizer() override;
    void Reset() override;
    long Connect(long timeout) override;
    long Sniff(long timeout) override;
    int IsConnect() override;
    long Disconnect(long timeout) override;
    long Recv(char* buf, long size, long timeout) override;
    long Send(const char* buf, long size, long timeout) override;
    int HasRecvData() override;
    void Cancel() override;
    uint16_t GetMaxSendSize() override;
    uint16_t GetExpectedBaudRate() override;
    long PreConnect(uint16_t* value, _HTVersionInfo& version, discovery_flg_t flag,
                    uint32_t param) override;
    long PreConnect(uint16_t* value, int discovery_request, uint32_t param) override;
    long PreSniff() override;

  private:
    uint16_t port_no_;
    std::atomic<bool> cancel_{false};
};
