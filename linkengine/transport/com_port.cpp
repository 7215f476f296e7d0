#include "linkengine/transport/com_port.h"

#include <chrono>
#include <thread>

#include "platform/sys_error.h"

namespace {

constexpr uint16_t kModemFormMask = 0xFF00;

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

// Brackets every port call. A call that finds the port taken (a window-message handler that
// runs while a long port call is in progress) serves pending messages and sleeps 1 ms at a time,
// up to about 10 s, and then takes the port anyway.
class ComPort::BusyGuard {
  public:
    explicit BusyGuard(ComPort& port) : port_(port) {
        for (int i = 0; i < kMaxWaits && port_.busy_.exchange(true); ++i) {
            if (port_.pump_) port_.pump_();
            SleepMs(1);
        }
        port_.busy_.store(true);
    }
    ~BusyGuard() { port_.busy_.store(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

  private:
    static constexpr int kMaxWaits = 10000;
    ComPort& port_;
};

ComPort::ComPort() = default;
ComPort::ComPort(std::string dump_path) : dump_(std::move(dump_path)) {}
ComPort::~ComPort() {
    CloseLocked();
}

ComPort& ComPort::Instance() {
    static ComPort* const port = new ComPort();
    return *port;
}

int ComPort::Open(uint16_t port_value, uint32_t speed) {
    BusyGuard guard(*this);
    return OpenLocked(port_value, speed);
}

int ComPort::OpenLocked(uint16_t port_value, uint32_t speed) {
    CloseLocked();
    const int com = port_value & 0xFF;
    int err = port_.Open(plat::serial::PortDevicePath(com));
    if (err != 0) return err;
    const bool modem = (port_value & kModemFormMask) != 0;
    const bool slow = speed == 9600;
    // No DTR handshake exists here, so DTR is simply raised; RTS stays up unless the modem form
    // hands it to the CTS/RTS handshake.
    err = port_.Configure(slow ? 9600 : 115200, modem ? plat::serial::FlowControl::kRtsCts
                                                      : plat::serial::FlowControl::kNone);
    if (err != 0) {
        port_.Close();
        return err;
    }
    port_.SetDtr(true);
    port_.SetRts(true);
    port_.Purge();
    port_value_ = port_value;
    opening_speed_ = slow ? 9600 : 115200;
    closed_ = false;
    write_in_progress_ = false;
    out_len_ = 0;
    baud_code_ = kNoBaudCode;
    SetSpeedLocked(slow ? 1 : 5);
    return 0;
}

void ComPort::SetSpeed(int baud_code) {
    BusyGuard guard(*this);
    SetSpeedLocked(baud_code);
}

void ComPort::SetSpeedLocked(int baud_code) {
    const uint32_t speed = BaudCodeSpeed(baud_code);
    if (!port_.IsOpen() || baud_code == baud_code_ || speed == 0) return;
    SleepMs(kSettleMs);
    port_.SetSpeed(speed);
    // The unit expects DTR down at 115200 and up at every other speed.
    port_.SetDtr(baud_code != 5);
    port_.Purge();
    SleepMs(kSettleMs);
    port_.Purge();
    baud_code_ = baud_code;
}

void ComPort::Close() {
    BusyGuard guard(*this);
    CloseLocked();
}

void ComPort::CloseLocked() {
    port_.Close();
    closed_ = true;
    write_in_progress_ = false;
    out_len_ = 0;
}

void ComPort::Purge() {
    BusyGuard guard(*this);
    port_.Purge();
}

int ComPort::BytesWaiting() {
    BusyGuard guard(*this);
    const int n = port_.BytesWaiting();
    return n > static_cast<int>(kBufferBytes) ? static_cast<int>(kBufferBytes) : n;
}

long ComPort::Read(uint8_t* buf, size_t n) {
    BusyGuard guard(*this);
    if (!port_.IsOpen() || buf == nullptr || n == 0) return 0;
    const long got = port_.Read(buf, n);
    if (got < 0) return 0;
    dump_.TraceRead(ComTickMs(), buf, static_cast<size_t>(got));
    return got;
}

void ComPort::PutByte(uint8_t b) {
    BusyGuard guard(*this);
    write_in_progress_ = true;
    if (out_len_ >= kBufferBytes) WriteOut();
    out_[out_len_++] = b;
}

bool ComPort::WriteOut() {
    const size_t n = out_len_;
    out_len_ = 0;
    if (!port_.IsOpen()) return false;
    if (n == 0) return true;
    const uint32_t start = ComTickMs();
    const long written = port_.Write(out_.data(), n, kWriteTimeoutMs);
    dump_.TraceWrite(start, ComTickMs() - start, out_.data(), n);
    return written == static_cast<long>(n);
}

bool ComPort::Flush() {
    BusyGuard guard(*this);
    bool ok = WriteOut();
    if (ok && port_.IsOpen()) ok = port_.Drain(kWriteTimeoutMs);
    write_in_progress_ = false;
    return ok;
}

int ComPort::InputPoll() {
    BusyGuard guard(*this);
    if (!port_.IsOpen()) return -1;
    if (write_in_progress_) return -2;
    return port_.BytesWaiting() > 0 ? 0 : -3;
}

int ComPort::PortReset() {
    BusyGuard guard(*this);
    const int code = baud_code_;
    if (code < 6 || code > 9) return 0;
    CloseLocked();
    const int err = OpenLocked(port_value_, opening_speed_);
    if (err != 0) return err;
    SetSpeedLocked(code);
    return 0;
}

bool ComPort::IsUsbUnitPresent(int com) {
    BusyGuard guard(*this);
    if (presence_) return presence_->IsUnitPresent(com);
    return plat::serial::SysfsPresence::FromEnvironment().IsUnitPresent(com);
}

void ComPort::SetPresence(std::shared_ptr<const plat::serial::Presence> presence) {
    presence_ = std::move(presence);
}

void ComPort::SetMessagePump(std::function<void()> pump) {
    pump_ = std::move(pump);
}
