// A transport that passes everything to another one and writes the terminal's own name into
// the connect packets it sends (ReqConnect when the terminal calls, ResConnect when it answers),
// since a terminal, unlike the PC side of the session, names itself in them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "linkengine/transport/middle_layer.h"

class NamingTransport : public MiddleLayer {
  public:
    // inner is not owned. name is wire text; at most 64 bytes of it are used.
    NamingTransport(MiddleLayer* inner, std::string name);

    void Finalizer() override { inner_->Finalizer(); }
    void Reset() override { inner_->Reset(); }
    long Connect(long timeout) override { return inner_->Connect(timeout); }
    long Sniff(long timeout) override { return inner_->Sniff(timeout); }
    int IsConnect() override { return inner_->IsConnect(); }
    long Disconnect(long timeout) override { return inner_->Disconnect(timeout); }
    long Recv(char* buf, long size, long timeout) override {
        return inner_->Recv(buf, size, timeout);
    }
    // A connect packet goes out with the name in it; the session still sees its own length.
    long Send(const char* buf, long size, long timeout) override;
    int HasRecvData() override { return inner_->HasRecvData(); }
    void Cancel() override { inner_->Cancel(); }
    uint16_t GetMaxSendSize() override { return inner_->GetMaxSendSize(); }
    const char* GetInternalError() override { return inner_->GetInternalError(); }
    void ClearInternalError() override { inner_->ClearInternalError(); }
    uint16_t GetExpectedBaudRate() override { return inner_->GetExpectedBaudRate(); }
    long PreConnect(uint16_t* value, _HTVersionInfo& version, discovery_flg_t flag,
                    uint32_t param) override {
        return inner_->PreConnect(value, version, flag, param);
    }
    long PreConnect(uint16_t* value, int discovery_request, uint32_t param) override {
        return inner_->PreConnect(value, discovery_request, param);
    }
    long PreSniff() override { return inner_->PreSniff(); }
    void Rotate() override { inner_->Rotate(); }
    void ForceClose(int how) override { inner_->ForceClose(how); }
    void StartLanSv(uint32_t socket) override { inner_->StartLanSv(socket); }
    long WaitLanSv(long timeout) override { return inner_->WaitLanSv(timeout); }

  private:
    MiddleLayer* inner_;
    std::string name_;
    std::vector<char> packet_;
};

// The connect packet (type 32, 16 or 33) `packet` with its name replaced by `name`; empty when
// the packet is no connect packet or is malformed, which leaves it to go out as it is.
std::vector<char> RenameConnectPacket(const char* packet, size_t size, const std::string& name);
