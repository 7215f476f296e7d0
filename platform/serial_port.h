// A serial device (tty) opened for the serial link: exclusive, non-blocking, raw 8N1, any speed
// (the non-standard ones too), handshake lines, writes with a deadline. COM numbers name the
// devices of the port folder: ${HXR_PORT_DIR:-/dev/hxr}/COMn, normally symlinks to the real ttys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::serial {

// The port folder: HXR_PORT_DIR when set and not empty, else "/dev/hxr".
std::string PortFolder();
// The device that stands for COM number `com` ("<port folder>/COM<com>").
std::string PortDevicePath(int com);

enum class FlowControl : uint8_t {
    kNone,
    kRtsCts,  // CTS/RTS hardware handshake (the modem form)
};

class Port {
  public:
    Port() = default;
    ~Port() { Close(); }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    // Opens the device for reading and writing, exclusively (TIOCEXCL and a non-blocking flock).
    // Returns 0, or a system error number: 2 when the device does not exist, 5 when another
    // program holds it or access is denied, another number for other failures.
    int Open(const std::string& path);
    // Discards pending output (a close with output pending could block for long), then closes.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Raw mode, 8 data bits, no parity, one stop bit, reads that never wait; 0 or an error number.
    int Configure(uint32_t bits_per_second, FlowControl flow);
    // Any speed in bit/s; true when the driver took it.
    bool SetSpeed(uint32_t bits_per_second);
    // The output speed the driver reports, 0 when it cannot be read.
    uint32_t Speed() const;
    // Modem lines; failures are ignored (pseudo-terminals have no such lines).
    void SetDtr(bool on);
    void SetRts(bool on);

    // Takes what is waiting, at most n bytes, without waiting: the count, 0 when nothing is
    // waiting, -1 when the device failed (for example it was unplugged).
    long Read(uint8_t* buf, size_t n);
    // Writes all n bytes unless the deadline passes first: the count written, -1 on failure.
    long Write(const uint8_t* data, size_t n, int timeout_ms);
    // Discards pending input and output.
    void Purge();
    // Bytes received and not yet read (0 when closed).
    int BytesWaiting() const;
    // Waits until the driver has sent its output buffer, at most timeout_ms; true when empty.
    bool Drain(int timeout_ms);

  private:
    int fd_ = -1;
};

}  // namespace plat::serial
