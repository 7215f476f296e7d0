// The LAN link's socket port and clock on the operating system: POSIX sockets waited on with
// poll, and the steady clock.
#pragma once

#include "linkengine/transport/lan_socket_port.h"

class PosixLanSocket final : public LanSocketPort {
  public:
    int OpenStream() override;
    int OpenDatagram() override;
    void SendDatagram(int s, const LanEndpoint& to, std::span<const char> bytes) override;
    Dial Connect(int s, const LanEndpoint& to, int wait_ms) override;
    int Listen(const LanEndpoint& at) override;
    int Accept(int listener) override;
    void Prepare(int s) override;
    Ready WaitReadable(int s, int ms) override;
    Ready WaitWritable(int s, int ms) override;
    long Read(int s, std::span<char> into) override;
    long Peek(int s) override;
    long Write(int s, std::span<const char> bytes) override;
    void ShutdownSend(int s) override;
    void Close(int s) override;
    void ShutdownAndClose(int s) override;
    void CloseLingering(int s, int seconds) override;
};

class SteadyLanClock final : public LanClock {
  public:
    int64_t NowMs() override;
    void SleepMs(int ms) override;
};
