// A terminal-name responder for tests: a UDP socket on 127.0.0.1 that takes one request and
// answers it with scripted datagrams, each from its own socket or from a stranger's port.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hxr::transfer::testing {

struct Datagram {
    std::vector<uint8_t> bytes;
    bool from_stranger = false;  // sent from another port of 127.0.0.1
};

// An answer: "MLSC" header (bytes 0-11, unchecked), address, name-follows flag, name, padded
// with zeros to size (0: just what the name needs plus its NUL).
inline std::vector<uint8_t> Answer(const char* address, const std::string& name, size_t size = 84,
                                   bool nul = true) {
    std::vector<uint8_t> out(12, 0);
    std::memcpy(out.data(), "MLSC", 4);
    in_addr a{};
    ::inet_pton(AF_INET, address, &a);
    const uint32_t v = ntohl(a.s_addr);
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(v >> shift));
    const uint32_t flag = name.empty() ? 0 : 1;
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(flag >> shift));
    out.insert(out.end(), name.begin(), name.end());
    if (nul) out.push_back(0);
    if (size != 0) out.resize(size, 0);
    return out;
}

inline int BoundUdp(uint16_t port = 0) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    return fd;
}

inline uint16_t PortOf(int fd) {
    sockaddr_in at{};
    socklen_t len = sizeof at;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len);
    return ntohs(at.sin_port);
}

class NameResponder {
  public:
    // Answers every request (up to `requests` of them) with the same datagrams.
    // port 0: any free one.
    explicit NameResponder(std::vector<Datagram> answers, int requests = 1, uint16_t port = 0)
        : fd_(BoundUdp(port)), stranger_(BoundUdp()), answers_(std::move(answers)) {
        thread_ = std::thread([this, requests] { Serve(requests); });
    }
    ~NameResponder() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
        ::close(stranger_);
    }
    uint16_t port() const { return PortOf(fd_); }
    std::vector<std::vector<uint8_t>> Requests() const {
        std::lock_guard g(m_);
        return requests_;
    }

  private:
    void Serve(int requests) {
        for (int served = 0; served < requests && !stop_;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            uint8_t buf[512];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n =
                ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 0) continue;
            {
                std::lock_guard g(m_);
                requests_.emplace_back(buf, buf + n);
            }
            for (const Datagram& d : answers_) {
                ::sendto(d.from_stranger ? stranger_ : fd_, d.bytes.data(), d.bytes.size(), 0,
                         reinterpret_cast<sockaddr*>(&from), len);
            }
            ++served;
        }
    }

    int fd_;
    int stranger_;
    std::vector<Datagram> answers_;
    mutable std::mutex m_;
    std::vector<std::vector<uint8_t>> requests_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A UDP port on 127.0.0.1 where nothing listens (bound, read and closed).
inline uint16_t ClosedUdpPort() {
    const int fd = BoundUdp();
    const uint16_t port = PortOf(fd);
    ::close(fd);
    return port;
}

}  // namespace hxr::transfer::testing
