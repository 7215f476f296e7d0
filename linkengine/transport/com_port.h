// The COM port layer beneath the serial link: opens the port behind a COM number, sets its speed
// and handshake lines, reads what has arrived, collects and writes what the frame codec builds,
// traces the bytes (ComDump) and tells whether the USB communication unit is still present. One
// port is open per process (ComPort::Instance()); tests make their own objects.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "linkengine/transport/baud_code.h"
#include "linkengine/transport/com_dump.h"
#include "linkengine/transport/phyctrl.h"
#include "platform/serial_port.h"
#include "platform/serial_presence.h"

class ComPort final : public PhyPort {
  public:
    static constexpr size_t kBufferBytes = 2048;
    static constexpr int kWriteTimeoutMs = 3000;
    static constexpr int kSettleMs = 50;
    static constexpr int kNoBaudCode = -1;

    ComPort();
    explicit ComPort(std::string dump_path);
    ~ComPort() override;

    static ComPort& Instance();

    // Opens COM<low byte of port_value> (a non-zero high byte marks the modem form, which uses
    // the CTS/RTS handshake) at 9600 bit/s, or at 115200 for any other speed, and sets the baud
    // code 1 or 5. Returns 0 or a system error number (2 not found, 5 busy or denied).
    int Open(uint16_t port_value, uint32_t speed);
    // Switches to a baud code; nothing when closed, when the code is the current one or unknown.
    void SetSpeed(int baud_code) override;
    void Close() override;
    // Discards pending input and output.
    void Purge();
    // Bytes received and not yet read, at most 2048.
    int BytesWaiting();
    // Reads until n bytes have come or nothing more is waiting; the count.
    long Read(uint8_t* buf, size_t n) override;
    // Appends to the output buffer, writing it out first when it already holds 2048 bytes.
    void PutByte(uint8_t b) override;
    // Writes the output buffer in one write (3 s at most), then waits for the driver to send it.
    bool Flush() override;
    // -1 closed, -2 a write is in progress, 0 bytes are waiting, -3 none are.
    int InputPoll() override;
    // Recovery at high speeds: at baud codes 6 ... 9 close, open again with the remembered port
    // value and opening speed, and set the same code. 0, or the error of the new open.
    int PortReset();
    // Whether the USB communication unit behind a COM number is present and running.
    bool IsUsbUnitPresent(int com);

    bool IsOpen() const { return port_.IsOpen(); }
    int baud_code() const { return baud_code_; }
    uint16_t port_value() const { return port_value_; }
    uint32_t opening_speed() const { return opening_speed_; }
    // The speed the driver reports (0 when closed).
    uint32_t LineSpeed() const { return port_.Speed(); }
    bool busy() const { return busy_.load(); }
    bool write_in_progress() const { return write_in_progress_; }
    const ComDump& dump() const { return dump_; }

    // The presence check to use; null restores the sysfs check of the environment.
    void SetPresence(std::shared_ptr<const plat::serial::Presence> presence);
    // Run while another call holds the port (the caller's pending window messages).
    void SetMessagePump(std::function<void()> pump);

  private:
    class BusyGuard;

    int OpenLocked(uint16_t port_value, uint32_t speed);
    void SetSpeedLocked(int baud_code);
    void CloseLocked();
    bool WriteOut();

    plat::serial::Port port_;
    uint16_t port_value_ = 0;
    uint32_t opening_speed_ = 0;
    int baud_code_ = kNoBaudCode;
    std::atomic<bool> busy_{false};
    bool closed_ = true;
    bool write_in_progress_ = false;
    std::array<uint8_t, kBufferBytes> out_{};
    size_t out_len_ = 0;
    ComDump dump_;
    std::shared_ptr<const plat::serial::Presence> presence_;
    std::function<void()> pump_;
};
