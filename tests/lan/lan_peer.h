// The far end of a LAN link in tests: plain loopback sockets that speak the packet framing.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "linkengine/transport/ml_lan_packet.h"

namespace lantest {

// Owns one descriptor.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        Reset(std::exchange(o.fd_, -1));
        return *this;
    }
    ~Fd() { Reset(); }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

inline sockaddr_in Loopback(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

inline uint16_t LocalPort(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// A listener on 127.0.0.1 with a port the system chose.
inline Fd Listen(uint16_t* port) {
    Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in a = Loopback(0);
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd.get(), 8) != 0) {
        return Fd();
    }
    *port = LocalPort(fd.get());
    return fd;
}

// A port nobody listens on (for the moment).
inline uint16_t FreePort() {
    uint16_t port = 0;
    Listen(&port);
    return port;
}

// Waits up to ms for a caller.
inline Fd Accept(int listener, int ms = 3000) {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, ms) != 1) return Fd();
    return Fd(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
}

// Connects to 127.0.0.1:port, retrying while nobody listens yet.
inline Fd Connect(uint16_t port, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in a = Loopback(port);
        if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Fd();
}

inline bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Exactly n bytes within ms, or nothing.
inline std::optional<std::string> ReadExact(int fd, size_t n, int ms = 3000) {
    std::string out(n, '\0');
    size_t done = 0;
    while (done < n) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) != 1) return std::nullopt;
        const ssize_t got = ::recv(fd, out.data() + done, n - done, 0);
        if (got <= 0) return std::nullopt;
        done += static_cast<size_t>(got);
    }
    return out;
}

// True when the peer has closed (end of stream) within ms, after any bytes still waiting.
inline bool SeesEnd(int fd, int ms = 3000) {
    char sink[256];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) != 1) return false;
        const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
        if (n == 0) return true;
        if (n < 0) return false;
    }
}

inline std::string Header(uint32_t length) {
    unsigned char h[kLanHeaderSize];
    EncodeLanHeader(length, h);
    return std::string(reinterpret_cast<char*>(h), sizeof h);
}

inline std::string Framed(const std::string& packet) {
    return Header(static_cast<uint32_t>(packet.size())) + packet;
}

// One framed packet from the stream.
inline std::optional<std::string> ReadPacket(int fd, int ms = 3000) {
    auto h = ReadExact(fd, kLanHeaderSize, ms);
    if (!h || h->compare(0, 4, "MLSC") != 0) return std::nullopt;
    uint32_t len = 0;
    for (int i = 0; i < 4; ++i)
        len |= static_cast<uint32_t>(static_cast<unsigned char>((*h)[4 + i])) << (8 * i);
    if (len == 0) return std::string();
    return ReadExact(fd, len, ms);
}

// Bytes that differ from packet to packet and from position to position.
inline std::string Pattern(size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    return s;
}

}  // namespace lantest
