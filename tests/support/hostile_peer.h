// A terminal that misbehaves on purpose, for tests of the PC's side over TCP. It calls the PC
// on 127.0.0.1 (or waits there for the PC's call) and plays a little script on a thread of its
// own: send bytes at once, trickle them one by one, stream junk, read one of the PC's packets,
// pause, hold the link open, or cut it with a reset. What it saw is kept for the test.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "linkengine/session/messages_connect.h"
#include "linkengine/transport/ml_lan_packet.h"

namespace testsupport {

struct PeerStep {
    enum class Kind { Send, Trickle, Junk, Read, Pause, Hold, Cut };
    Kind kind;
    std::string bytes;    // Send, Trickle
    int ms = 0;           // Junk, Pause, Hold: how long; Read: longest wait
    int interval_ms = 0;  // Trickle: between bytes; Junk: between pieces
};

// The bytes go out in one piece.
inline PeerStep Send(std::string bytes) {
    return {PeerStep::Kind::Send, std::move(bytes), 0, 0};
}
// One byte every interval_ms.
inline PeerStep Trickle(std::string bytes, int interval_ms) {
    return {PeerStep::Kind::Trickle, std::move(bytes), 0, interval_ms};
}
// Bytes that never contain 'M', so they never start a header, for ms milliseconds.
inline PeerStep Junk(int ms, int interval_ms = 20) {
    return {PeerStep::Kind::Junk, {}, ms, interval_ms};
}
// One framed packet from the PC; the script ends when none comes within ms.
inline PeerStep Read(int ms = 5000) {
    return {PeerStep::Kind::Read, {}, ms, 0};
}
inline PeerStep Pause(int ms) {
    return {PeerStep::Kind::Pause, {}, ms, 0};
}
// Keeps the link open, sending nothing, until the PC closes it or ms have passed.
inline PeerStep Hold(int ms) {
    return {PeerStep::Kind::Hold, {}, ms, 0};
}
// Ends the link with a reset instead of an orderly close.
inline PeerStep Cut() {
    return {PeerStep::Kind::Cut, {}, 0, 0};
}

// "MLSC", the length, the packet.
inline std::string Framed(const std::string& packet) {
    unsigned char h[kLanHeaderSize];
    EncodeLanHeader(static_cast<uint32_t>(packet.size()), h);
    return std::string(reinterpret_cast<char*>(h), sizeof h) + packet;
}

// A message's byte form.
inline std::string PacketOf(CMessage& m) {
    std::string out(static_cast<size_t>(m.GetSize()), '\0');
    const long n =
        m.Serialize(reinterpret_cast<unsigned char*>(out.data()), static_cast<long>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

// The connect request of a terminal asking for 2048-byte packets (byte-count form).
inline std::string ConnectRequest(const char* name) {
    ReqConnect req;
    req.SetVersion(0x100);
    req.SetPacketSize(2048);
    req.SetName(name);
    return PacketOf(req);
}

// A terminal's answer accepting the PC's call with 2048-byte packets.
inline std::string ConnectAnswer(const char* name) {
    ResConnect res;
    res.SetResult(ResConnect::kAccepted);
    res.SetPacketSize(2048);
    res.SetName(name);
    return PacketOf(res);
}

class HostilePeer {
  public:
    using Script = std::vector<PeerStep>;
    using Clock = std::chrono::steady_clock;

    // Calls 127.0.0.1:port, retrying for up to 10 s while nobody listens, then plays script.
    static std::unique_ptr<HostilePeer> Calling(int port, Script script) {
        std::unique_ptr<HostilePeer> p(new HostilePeer(std::move(script)));
        p->port_ = port;
        p->thread_ = std::thread([q = p.get()] { q->RunCalling(); });
        return p;
    }
    // Waits on a port of its own (port()) for the PC's call, then plays script.
    static std::unique_ptr<HostilePeer> Accepting(Script script) {
        std::unique_ptr<HostilePeer> p(new HostilePeer(std::move(script)));
        p->listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at = Loopback(0);
        socklen_t len = sizeof at;
        if (::bind(p->listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
            ::listen(p->listener_, 4) == 0 &&
            ::getsockname(p->listener_, reinterpret_cast<sockaddr*>(&at), &len) == 0) {
            p->port_ = ntohs(at.sin_port);
        }
        p->thread_ = std::thread([q = p.get()] { q->RunAccepting(); });
        return p;
    }

    ~HostilePeer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
        if (listener_ >= 0) ::close(listener_);
    }
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    int port() const { return port_; }
    // Waits up to limit for the script to end (or the PC to close the link).
    bool WaitDone(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!done_ && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done_;
    }
    bool Connected() const { return connected_; }
    // The PC closed or reset the link while the script ran.
    bool PcClosed() const { return pc_closed_; }
    // From the connection to the PC's close (or the end of the script).
    std::chrono::milliseconds HeldFor() const {
        std::lock_guard lock(mu_);
        return std::chrono::duration_cast<std::chrono::milliseconds>(end_ - start_);
    }
    // The packets read by Read steps.
    std::vector<std::string> Packets() const {
        std::lock_guard lock(mu_);
        return packets_;
    }

  private:
    explicit HostilePeer(Script script) : script_(std::move(script)) {}

    static sockaddr_in Loopback(uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    void RunCalling() {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!stop_ && Clock::now() < end) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a = Loopback(static_cast<uint16_t>(port_));
            if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                fd_ = fd;
                break;
            }
            ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Play();
    }

    void RunAccepting() {
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (!stop_ && Clock::now() < end && fd_ < 0) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) == 1) fd_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        }
        Play();
    }

    void Play() {
        {
            std::lock_guard lock(mu_);
            start_ = end_ = Clock::now();
        }
        connected_ = fd_ >= 0;
        if (connected_) {
            for (const PeerStep& step : script_) {
                if (stop_ || !Run(step)) break;
            }
            if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
        }
        std::lock_guard lock(mu_);
        if (!pc_closed_) end_ = Clock::now();
        done_ = true;
    }

    // False when the script is to end here.
    bool Run(const PeerStep& step) {
        switch (step.kind) {
            case PeerStep::Kind::Send:
                return Write(step.bytes);
            case PeerStep::Kind::Trickle:
                // Whatever the PC sends meanwhile stays for a Read step.
                for (char c : step.bytes) {
                    if (stop_ || !Write(std::string(1, c))) return false;
                    for (int ms = 0; ms < step.interval_ms && !stop_; ms += 10) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                }
                return true;
            case PeerStep::Kind::Junk: {
                const auto end = Clock::now() + std::chrono::milliseconds(step.ms);
                std::string junk(64, '\0');
                for (unsigned i = 0; Clock::now() < end; ++i) {
                    for (size_t k = 0; k < junk.size(); ++k) {
                        junk[k] = static_cast<char>('a' + (i + k) % 12);  // never 'M'
                    }
                    if (stop_ || !Write(junk) || !Sleep(step.interval_ms)) return false;
                }
                return true;
            }
            case PeerStep::Kind::Read:
                return ReadPacket(step.ms);
            case PeerStep::Kind::Pause:
                return Sleep(step.ms);
            case PeerStep::Kind::Hold:
                return !SeesClose(step.ms);
            case PeerStep::Kind::Cut: {
                linger l{1, 0};
                ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                ::close(fd_);
                fd_ = -1;
                return false;
            }
        }
        return false;
    }

    bool Write(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return Closed();
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // Sleeps ms, watching for the PC's close (what the PC sends meanwhile is dropped).
    bool Sleep(int ms) { return !SeesClose(ms); }

    // True when the PC closed within ms (the bytes it sent meanwhile are dropped).
    bool SeesClose(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            const int step =
                static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(left.count(), 50)));
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, step) == 1) {
                char sink[256];
                const ssize_t n = ::recv(fd_, sink, sizeof sink, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return Closed();
            }
            if (stop_ || Clock::now() >= end) return false;
        }
    }

    bool ReadPacket(int ms) {
        std::string header, body;
        if (!ReadExact(kLanHeaderSize, ms, &header) || header.compare(0, 4, "MLSC") != 0) {
            return false;
        }
        uint32_t len = 0;
        for (int i = 0; i < 4; ++i) {
            len |= static_cast<uint32_t>(static_cast<unsigned char>(header[4 + i])) << (8 * i);
        }
        if (len > (1u << 20) || !ReadExact(len, ms, &body)) return false;
        std::lock_guard lock(mu_);
        packets_.push_back(body);
        return true;
    }

    bool ReadExact(size_t n, int ms, std::string* out) {
        out->assign(n, '\0');
        size_t done = 0;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (done < n) {
            if (stop_ || Clock::now() >= end) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) != 1) continue;
            const ssize_t got = ::recv(fd_, out->data() + done, n - done, 0);
            if (got <= 0) return Closed();
            done += static_cast<size_t>(got);
        }
        return true;
    }

    // Notes the PC's close; always false, so a step can end the script with it.
    bool Closed() {
        if (!pc_closed_) {
            pc_closed_ = true;
            std::lock_guard lock(mu_);
            end_ = Clock::now();
        }
        return false;
    }

    Script script_;
    int port_ = 0;
    int listener_ = -1;
    int fd_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> pc_closed_{false};
    mutable std::mutex mu_;
    Clock::time_point start_{}, end_{};
    std::vector<std::string> packets_;
};

}  // namespace testsupport
