// termios2 (asm/termbits.h) is used for all line settings, since only it takes any speed
// (BOTHER); it cannot be mixed with <termios.h> in one file.
#include "platform/serial_port.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sys_error.h"

namespace plat::serial {
namespace {

int OpenError(int err) {
    switch (err) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return kErrFileNotFound;
        case EBUSY:
        case EACCES:
        case EPERM:
        case EWOULDBLOCK:
            return kErrAccessDenied;
        default:
            return FromErrno(err);
    }
}

bool GetLine(int fd, termios2& tio) {
    return ioctl(fd, TCGETS2, &tio) == 0;
}
bool SetLine(int fd, const termios2& tio) {
    return ioctl(fd, TCSETS2, &tio) == 0;
}

void SetSpeedFields(termios2& tio, uint32_t bits_per_second) {
    tio.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = bits_per_second;
    tio.c_ospeed = bits_per_second;
}

void SetModemLine(int fd, int line, bool on) {
    int bits = line;
    (void)ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
}

}  // namespace

std::string PortFolder() {
    const char* dir = std::getenv("HXR_PORT_DIR");
    if (dir != nullptr && *dir != '\0') return dir;
    return "/dev/hxr";
}

std::string PortDevicePath(int com) {
    return PortFolder() + "/COM" + std::to_string(com);
}

int Port::Open(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return OpenError(errno);
    // TIOCEXCL keeps other programs out (root excepted); the lock also stops a second opener in
    // this program and a root opener that honours it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return OpenError(err);
    }
    (void)ioctl(fd, TIOCEXCL);
    fd_ = fd;
    return 0;
}

void Port::Close() {
    if (fd_ < 0) return;
    // Output still queued (a unit that went away) would make close wait for it: drop it. When
    // nothing is queued, purging could still discard the last bytes on their way (ptys).
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0) (void)ioctl(fd_, TCFLSH, TCOFLUSH);
    (void)ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

int Port::Configure(uint32_t bits_per_second, FlowControl flow) {
    if (fd_ < 0) return kErrGeneric;
    termios2 tio{};
    if (!GetLine(fd_, tio)) return FromErrno(errno);
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF | IXANY | INPCK);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    if (flow == FlowControl::kRtsCts) tio.c_cflag |= CRTSCTS;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    SetSpeedFields(tio, bits_per_second);
    if (!SetLine(fd_, tio)) return FromErrno(errno);
    return 0;
}

bool Port::SetSpeed(uint32_t bits_per_second) {
    termios2 tio{};
    if (fd_ < 0 || !GetLine(fd_, tio)) return false;
    SetSpeedFields(tio, bits_per_second);
    return SetLine(fd_, tio);
}

uint32_t Port::Speed() const {
    termios2 tio{};
    if (fd_ < 0 || !GetLine(fd_, tio)) return 0;
    return tio.c_ospeed;
}

void Port::SetDtr(bool on) {
    if (fd_ >= 0) SetModemLine(fd_, TIOCM_DTR, on);
}

void Port::SetRts(bool on) {
    if (fd_ >= 0) SetModemLine(fd_, TIOCM_RTS, on);
}

long Port::Read(uint8_t* buf, size_t n) {
    if (fd_ < 0) return -1;
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd_, buf + got, n - got);
        if (r > 0) {
            got += static_cast<size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && got == 0) return -1;
        break;  // nothing more waiting
    }
    return static_cast<long>(got);
}

long Port::Write(const uint8_t* data, size_t n, int timeout_ms) {
    if (fd_ < 0) return -1;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    size_t sent = 0;
    while (sent < n) {
        const ssize_t w = ::write(fd_, data + sent, n - sent);
        if (w > 0) {
            sent += static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return sent > 0 ? static_cast<long>(sent) : -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLOUT, 0};
        const int pr = ::poll(&p, 1, static_cast<int>(left.count()));
        if (pr < 0 && errno != EINTR) return sent > 0 ? static_cast<long>(sent) : -1;
        if (pr > 0 && (p.revents & (POLLERR | POLLNVAL)) != 0) {
            return sent > 0 ? static_cast<long>(sent) : -1;
        }
    }
    return static_cast<long>(sent);
}

void Port::Purge() {
    if (fd_ >= 0) (void)ioctl(fd_, TCFLSH, TCIOFLUSH);
}

int Port::BytesWaiting() const {
    int n = 0;
    if (fd_ < 0 || ioctl(fd_, TIOCINQ, &n) != 0) return 0;
    return n;
}

bool Port::Drain(int timeout_ms) {
    if (fd_ < 0) return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int queued = 0;
        if (ioctl(fd_, TIOCOUTQ, &queued) != 0) return true;  // no way to tell: nothing to wait for
        if (queued <= 0) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace plat::serial
