// The TCP transports of LAN and wireless-LAN units. ML_IrDA does all the work over a LAN link
// (the process's own unless another is given); the others differ only in how Connect (the PC
// calls) and Sniff (the PC waits) set the link up.
#pragma once

#include <atomic>
#include <cstdint>

#include "linkengine/transport/lan_link.h"
#include "linkengine/transport/middle_layer.h"

class ML_IrDA : public MiddleLayer {
  public:
    // address: dotted IPv4 text, at most 15 characters are taken.
    ML_IrDA(LanLink& link, const char* address, int port);
    // Over the process's link.
    ML_IrDA(const char* address, int port);

    const char* Address() const { return address_; }
    int Port() const { return port_; }

    void Finalizer() override;
    void Reset() override;
    // Calls address:port with wake-up datagrams.
    long Connect(long timeout) override;
    // Listens on address:port and accepts one call.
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
    // May come from another thread: waits up to 3 s for a Sniff that takes handed-in sockets,
    // and closes the socket when none comes.
    void StartLanSv(uint32_t socket) override;
    long WaitLanSv(long timeout) override;

  protected:
    // Start of every set-up: ML_INUSE when a link is up, else 0 with the cancel cleared and the
    // countdown set.
    long Begin(long timeout);
    long CallOut(bool wake_up, lan::FirstWord first);
    long WaitForCall(const char* address);
    long WaitHandedIn(long timeout);

  private:
    // Start of a send or a receive: the cancel cleared and the countdown set.
    void BeginTransfer(long timeout);

    LanLink& link_;
    char address_[16] = {};
    int port_;
    bool socket_released_ = true;
    std::atomic<bool> waiting_handed_in_{false};
};

// Same behaviour as the base.
class ML_FastLan : public ML_IrDA {
  public:
    using ML_IrDA::ML_IrDA;
};

// The PC always calls: Sniff calls too, without wake-up datagrams.
class ML_FastLanCl : public ML_IrDA {
  public:
    using ML_IrDA::ML_IrDA;
    long Sniff(long timeout) override;
};

// The PC always waits: Connect listens on every local address.
class ML_FastLanSv : public ML_IrDA {
  public:
    using ML_IrDA::ML_IrDA;
    long Connect(long timeout) override;
};

// Sniff takes a connection accepted elsewhere and handed in through StartLanSv.
class ML_FastLanSv2 : public ML_IrDA {
  public:
    using ML_IrDA::ML_IrDA;
    long Sniff(long timeout) override;
};
