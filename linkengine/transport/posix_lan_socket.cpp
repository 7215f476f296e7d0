#include "linkengine/transport/posix_lan_socket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

sockaddr_in ToSockaddr(const LanEndpoint& e) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(e.port);
    a.sin_addr.s_addr = e.address;
    return a;
}

bool WouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

}  // namespace

int PosixLanSocket::OpenStream() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0) plat::net::SetNoDelay(fd);
    return fd;
}

int PosixLanSocket::OpenDatagram() {
    return ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

void PosixLanSocket::SendDatagram(int s, const LanEndpoint& to, std::span<const char> bytes) {
    const sockaddr_in a = ToSockaddr(to);
    ::sendto(s, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a),
             sizeof a);
}

LanSocketPort::Dial PosixLanSocket::Connect(int s, const LanEndpoint& to, int wait_ms) {
    const sockaddr_in a = ToSockaddr(to);
    if (::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 || errno == EISCONN) {
        return Dial::Connected;
    }
    if (errno != EINPROGRESS && errno != EALREADY && errno != EINTR) return Dial::Refused;
    switch (plat::net::WaitReady(s, POLLOUT, wait_ms)) {
        case Ready::Failed:
            return Dial::Failed;
        case Ready::No:
            return Dial::NotYet;
        case Ready::Yes:
            break;
    }
    // Linux shows a refused connect as writable; the error tells them apart.
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return Dial::Failed;
    return err == 0 ? Dial::Connected : Dial::Refused;
}

int PosixLanSocket::Listen(const LanEndpoint& at) {
    const int ls = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (ls < 0) return -1;
    plat::net::SetReuseAddress(ls);
    const sockaddr_in a = ToSockaddr(at);
    if (::bind(ls, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(ls, SOMAXCONN) != 0) {
        ::close(ls);
        return -1;
    }
    return ls;
}

int PosixLanSocket::Accept(int listener) {
    return ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

void PosixLanSocket::Prepare(int s) {
    plat::net::SetNonBlocking(s, true);
    plat::net::SetNoDelay(s);
}

LanSocketPort::Ready PosixLanSocket::WaitReadable(int s, int ms) {
    return plat::net::WaitReady(s, POLLIN, ms);
}

LanSocketPort::Ready PosixLanSocket::WaitWritable(int s, int ms) {
    return plat::net::WaitReady(s, POLLOUT, ms);
}

long PosixLanSocket::Read(int s, std::span<char> into) {
    const ssize_t n = ::recv(s, into.data(), into.size(), MSG_DONTWAIT);
    if (n > 0) return static_cast<long>(n);
    return n < 0 && WouldBlock() ? kNothing : kEnded;
}

long PosixLanSocket::Peek(int s) {
    char c;
    const ssize_t n = ::recv(s, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) return 1;
    return n < 0 && WouldBlock() ? kNothing : kEnded;
}

long PosixLanSocket::Write(int s, std::span<const char> bytes) {
    for (;;) {
        const ssize_t n = ::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EBADF ? kBusy : kFailed;
    }
}

void PosixLanSocket::ShutdownSend(int s) {
    ::shutdown(s, SHUT_WR);
}

void PosixLanSocket::Close(int s) {
    if (s >= 0) ::close(s);
}

void PosixLanSocket::ShutdownAndClose(int s) {
    plat::net::ShutdownAndClose(s);
}

void PosixLanSocket::CloseLingering(int s, int seconds) {
    ::shutdown(s, SHUT_RDWR);
    // Linger applies to blocking closes only.
    plat::net::SetNonBlocking(s, false);
    plat::net::SetLinger(s, seconds);
    ::close(s);
}

int64_t SteadyLanClock::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyLanClock::SleepMs(int ms) {
    plat::net::SleepMs(ms);
}
