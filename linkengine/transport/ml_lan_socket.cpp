#include "linkengine/transport/ml_lan_socket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "linkengine/transport/middle_layer.h"
#include "linkengine/transport/ml_lan_packet.h"
#include "linkengine/transport/wake_up_port.h"
#include "platform/net_socket.h"

namespace lan {
namespace {

using plat::net::Ready;

// Readiness waits of the set-ups and of Recv.
constexpr int kStepMs = 1000;
// Waits of the sender for a full socket.
constexpr int kShortStepMs = 100;
// Longest pause after a partial send.
constexpr int kPartialSendMs = 10;
constexpr int kMaxSoftSendErrors = 10;
// Cancel-free accept of the exported helper.
constexpr int kCanceledWait = 1223;

struct LinkState {
    std::atomic<int> tcp{-1};
    std::atomic<int> listener{-1};
    std::atomic<int> udp{-1};
    std::atomic<bool> cancel{false};
    // End of the running operation's countdown, in milliseconds of the steady clock. It runs
    // on the clock, not per empty wait, so a peer that trickles bytes or sends junk cannot
    // stretch an operation past its time-out.
    std::atomic<int64_t> deadline_ms{0};
    // The peer closed or reset the link (seen by the check for waiting data): the next send or
    // receive reports the link down rather than "not connected".
    std::atomic<bool> went_down{false};
};

constinit LinkState g_link;

// Bytes read from the connected socket ahead of the packet being assembled: a packet is taken
// with one read where it has arrived whole, instead of a wait and a read per header byte. Only
// the session's thread touches it; it is emptied whenever a socket is adopted or closed.
struct RecvAhead {
    static constexpr size_t kSize = 1 << 16;
    char bytes[kSize];
    size_t begin = 0;
    size_t end = 0;

    bool Empty() const { return begin == end; }
    void Clear() { begin = end = 0; }
};

constinit RecvAhead g_ahead{};

// Packets on their way out, headers included: a packet goes out with the ones held before it in
// one send. Only the session's thread touches it; it is emptied whenever a socket is adopted or
// closed. `sent` bytes of it are already on the socket; it always starts at a packet's header.
struct SendBehind {
    // Held packets go out once this much has gathered, whatever comes next.
    static constexpr size_t kLimit = 32 * 1024;
    std::vector<char> bytes;
    size_t sent = 0;

    bool Empty() const { return sent == bytes.size(); }
    void Clear() {
        bytes.clear();
        sent = 0;
    }
};

constinit SendBehind g_behind{};

void CloseFd(std::atomic<int>& slot) {
    const int fd = slot.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void ShutdownFd(std::atomic<int>& slot) {
    plat::net::ShutdownAndClose(slot.exchange(-1));
}

int NewTcpSocket() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0) plat::net::SetNoDelay(fd);
    return fd;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Expired() {
    return NowMs() >= g_link.deadline_ms;
}

// What is left of the countdown, at most one wait step (0 once it has run out).
int StepMs(int step_ms) {
    const int64_t left = g_link.deadline_ms - NowMs();
    return left <= 0 ? 0 : static_cast<int>(std::min<int64_t>(left, step_ms));
}

// A failed socket ends the operation's countdown.
void ExpireNow() {
    g_link.deadline_ms = 0;
}

// Ends a 1-second step that finished early, watching for a cancel meanwhile.
void SleepOutStep(std::chrono::steady_clock::time_point start) {
    const auto end = start + std::chrono::milliseconds(kStepMs);
    while (!g_link.cancel && !Expired()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        plat::net::SleepMs(left.count() < kShortStepMs ? static_cast<int>(left.count())
                                                       : kShortStepMs);
    }
}

// Port data that arrived before the link was ours to use.
void DiscardWaiting(int fd) {
    char sink[256];
    for (int i = 0; i < 64; ++i) {
        if (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) <= 0) return;
    }
}

// A connect that has settled, whether or not it succeeded.
enum class Attempt { Connected, NotYet, Refused, Failed };

Attempt TryConnect(int fd, const sockaddr_in& to) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 || errno == EISCONN) {
        return Attempt::Connected;
    }
    if (errno != EINPROGRESS && errno != EALREADY && errno != EINTR) return Attempt::Refused;
    switch (plat::net::WaitReady(fd, POLLOUT, StepMs(kStepMs))) {
        case Ready::Failed:
            return Attempt::Failed;
        case Ready::No:
            return Attempt::NotYet;
        case Ready::Yes:
            break;
    }
    // Linux shows a refused connect as writable; the error tells them apart.
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return Attempt::Failed;
    return err == 0 ? Attempt::Connected : Attempt::Refused;
}

}  // namespace

void ClearCancel() {
    g_link.cancel = false;
}
bool Cancelled() {
    return g_link.cancel;
}
void SetCountdown(long timeout) {
    g_link.deadline_ms = NowMs() + int64_t{timeout < 0 ? kForever : timeout} * 1000;
}
long Countdown() {
    const int64_t left = g_link.deadline_ms - NowMs();
    return left <= 0 ? 0 : static_cast<long>((left + 999) / 1000);
}
bool IsConnected() {
    return g_link.tcp >= 0;
}

bool WentDown() {
    return g_link.went_down;
}

bool Adopt(int fd) {
    if (fd < 0) return false;
    int none = -1;
    if (!g_link.tcp.compare_exchange_strong(none, fd)) return false;
    g_link.went_down = false;
    g_ahead.Clear();
    g_behind.Clear();
    plat::net::SetNonBlocking(fd, true);
    plat::net::SetNoDelay(fd);
    return true;
}

Setup ConnectTo(const char* address, uint16_t port, bool wake_up, FirstWord first) {
    if (IsConnected()) return Setup::AlreadyOpen;
    sockaddr_in to{};
    if (!plat::net::MakeAddress(address, port, &to)) return Setup::NotFound;
    sockaddr_in wake_to = to;
    wake_to.sin_port = htons(WakeUpPort());

    CloseFd(g_link.udp);
    g_link.udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int fd = NewTcpSocket();
    Setup result = Setup::Failure;
    if (g_link.udp >= 0 && fd >= 0) {
        for (;;) {
            if (Expired()) {
                result = g_link.cancel ? Setup::Cancelled : Setup::NotFound;
                break;
            }
            if (g_link.cancel) {
                result = Setup::Cancelled;
                break;
            }
            if (wake_up) {
                static const char kWakeUp[8] = {};
                ::sendto(g_link.udp, kWakeUp, sizeof kWakeUp, MSG_NOSIGNAL,
                         reinterpret_cast<const sockaddr*>(&wake_to), sizeof wake_to);
            }
            const auto step_start = std::chrono::steady_clock::now();
            const Attempt a = TryConnect(fd, to);
            if (a == Attempt::Connected) {
                result = Setup::Ok;
                break;
            }
            if (a == Attempt::Failed) break;
            if (a == Attempt::Refused) {
                // Nobody listens yet: wait out the step, then call again on a fresh socket.
                SleepOutStep(step_start);
                ::close(fd);
                fd = NewTcpSocket();
                if (fd < 0) break;
            }
        }
    }
    if (result == Setup::Ok) {
        CloseFd(g_link.udp);
        if (first == FirstWord::Ours) DiscardWaiting(fd);
        if (Adopt(fd)) return Setup::Ok;
        result = Setup::AlreadyOpen;
    }
    if (fd >= 0) ::close(fd);
    CloseFd(g_link.udp);
    return result;
}

Setup ListenOn(const char* address, uint16_t port) {
    if (IsConnected()) return Setup::AlreadyOpen;
    sockaddr_in at{};
    if (!plat::net::MakeAddress(address, port, &at)) return Setup::NotFound;
    const int ls = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (ls < 0) return Setup::Failure;
    plat::net::SetReuseAddress(ls);
    if (::bind(ls, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(ls, SOMAXCONN) != 0) {
        ::close(ls);
        return Setup::Failure;
    }
    ShutdownFd(g_link.listener);
    g_link.listener = ls;

    Setup result = Setup::ListenTimeout;
    while (!Expired()) {
        if (g_link.cancel) {
            result = Setup::Cancelled;
            break;
        }
        const Ready r = plat::net::WaitReady(ls, POLLIN, StepMs(kStepMs));
        if (r == Ready::Failed) {
            result = Setup::Failure;
            break;
        }
        if (r == Ready::No) continue;
        const int fd = ::accept4(ls, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // The caller may have gone again; keep waiting while the countdown runs.
            plat::net::SleepMs(StepMs(kShortStepMs));
            continue;
        }
        ShutdownFd(g_link.listener);
        if (Adopt(fd)) return Setup::Ok;
        ::close(fd);
        return Setup::AlreadyOpen;
    }
    ShutdownFd(g_link.listener);
    return result;
}

namespace {

// Writes out everything held. A cancel stops it only before its first byte: half a packet would
// tear the stream, and the peer would read the next packets as the rest of this one. What a
// timeout leaves unsent stays held, so a later flush goes on where this one stopped.
long WriteHeld(int fd) {
    int soft_errors = 0;
    while (!g_behind.Empty()) {
        if (g_link.cancel && g_behind.sent == 0) return ML_CANCELED;
        if (Expired()) return ML_TIMEOUT;
        const ssize_t n = ::send(fd, g_behind.bytes.data() + g_behind.sent,
                                 g_behind.bytes.size() - g_behind.sent, MSG_NOSIGNAL);
        if (n >= 0) {
            soft_errors = 0;
            g_behind.sent += static_cast<size_t>(n);
            // The socket took part of it: go on as soon as it has room again (at most 10 ms
            // later), not after a fixed pause, which would bound a fast link to a packet per
            // pause whenever the receiver falls behind.
            if (!g_behind.Empty()) plat::net::WaitReady(fd, POLLOUT, kPartialSendMs);
            continue;
        }
        if (errno == EINTR) continue;
        const bool soft = errno == EAGAIN || errno == EWOULDBLOCK || errno == EBADF;
        if (!soft || ++soft_errors > kMaxSoftSendErrors) {
            ExpireNow();
            return ML_LINKDOWN;
        }
        while (!(g_link.cancel && g_behind.sent == 0) && !Expired()) {
            const Ready r = plat::net::WaitReady(fd, POLLOUT, StepMs(kShortStepMs));
            if (r != Ready::No) break;
        }
    }
    g_behind.Clear();
    return 0;
}

}  // namespace

long SendPacket(const char* buf, long size, bool hold) {
    const int fd = g_link.tcp;
    if (fd < 0) return ML_NOTCONNECT;
    if (size < 0 || size > kMaxPacket || (buf == nullptr && size > 0)) return ML_FAILURE;

    const size_t total = kLanHeaderSize + static_cast<size_t>(size);
    if (!g_behind.Empty() && g_behind.bytes.size() + total > SendBehind::kLimit) {
        if (const long r = WriteHeld(fd)) return r;
    }
    const size_t start = g_behind.bytes.size();
    g_behind.bytes.resize(start + total);
    char* out = g_behind.bytes.data() + start;
    EncodeLanHeader(static_cast<uint32_t>(size), reinterpret_cast<unsigned char*>(out));
    if (size > 0) std::memcpy(out + kLanHeaderSize, buf, static_cast<size_t>(size));
    if (hold && g_behind.bytes.size() < SendBehind::kLimit) return size;

    if (const long r = WriteHeld(fd)) {
        // Not a byte of this packet went out: it was not sent, and may be sent again.
        if (g_behind.sent <= start) g_behind.bytes.resize(start);
        if (g_behind.Empty()) g_behind.Clear();
        return r;
    }
    return size;
}

long RecvPacket(char* buf, long size) {
    const int fd = g_link.tcp;
    if (fd < 0) return ML_NOTCONNECT;
    if (size < 0 || (buf == nullptr && size > 0)) return ML_FAILURE;

    // Whatever this side still holds is what the peer may be waiting for before it answers.
    if (const long r = WriteHeld(fd)) return r;
    LanPacketReader reader(buf, static_cast<size_t>(size));
    for (bool first = true;; first = false) {
        if (g_link.cancel) return ML_CANCELED;
        if (g_ahead.Empty()) {
            // Arriving bytes do not restart the countdown: the packet, and any junk skipped
            // before its header, must be in within it, however the peer paces them. (What is
            // already waiting is always read once, even with no time left.)
            if (!first && Expired()) return ML_TIMEOUT;
            const ssize_t n = ::recv(fd, g_ahead.bytes, RecvAhead::kSize, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                if (Expired()) return ML_TIMEOUT;
                if (plat::net::WaitReady(fd, POLLIN, StepMs(kStepMs)) == Ready::Failed) {
                    return ML_FAILURE;
                }
                continue;
            }
            // The peer closed or reset the link, inside a packet or between packets: either
            // way nothing more of it can come, so the link is down (not late).
            if (n <= 0) return ML_LINKDOWN;
            g_ahead.begin = 0;
            g_ahead.end = static_cast<size_t>(n);
        }
        while (!g_ahead.Empty()) {
            const size_t n = std::min(reader.Wanted(), g_ahead.end - g_ahead.begin);
            std::memcpy(reader.Target(), g_ahead.bytes + g_ahead.begin, n);
            g_ahead.begin += n;
            switch (reader.Commit(n)) {
                case LanPacketReader::Status::TooLarge:
                    return ML_LINKDOWN;
                case LanPacketReader::Status::Complete:
                    return static_cast<long>(reader.Length());
                case LanPacketReader::Status::NeedMore:
                    break;
            }
        }
    }
}

bool AnySocketOpen() {
    return g_link.tcp.load() >= 0 || g_link.listener.load() >= 0 || g_link.udp.load() >= 0;
}

bool HasData() {
    const int fd = g_link.tcp;
    if (fd < 0) return false;
    if (!g_ahead.Empty()) return true;
    // A sender asks before every packet. Asking the socket again within a millisecond of an
    // empty answer only costs a system call per packet: whatever arrives is seen a moment later.
    using Clock = std::chrono::steady_clock;
    static thread_local Clock::time_point last_empty{};
    const Clock::time_point now = Clock::now();
    if (now - last_empty < std::chrono::milliseconds(1)) return false;
    char c;
    const ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) return true;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        last_empty = now;
        return false;
    }
    ShutdownFd(g_link.tcp);
    CloseFd(g_link.udp);
    g_ahead.Clear();
    g_behind.Clear();
    g_link.went_down = true;
    return false;
}

void OrderlyClose() {
    const int fd = g_link.tcp;
    if (fd < 0) return;
    g_link.cancel = false;
    WriteHeld(fd);
    plat::net::SleepMs(10);
    ::shutdown(fd, SHUT_WR);
    // Closing while the peer still sends would reset the link and could destroy the last packet
    // on its way to the peer, so wait for the peer's own close.
    char sink[512];
    // A peer that goes on sending is cut off when the countdown ends.
    while (!g_link.cancel && !Expired()) {
        const Ready r = plat::net::WaitReady(fd, POLLIN, StepMs(kStepMs));
        if (r == Ready::Failed) break;
        if (r == Ready::No) continue;
        const ssize_t n = ::recv(fd, sink, sizeof sink, MSG_DONTWAIT);
        if (n == 0) break;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
    }
    ::shutdown(fd, SHUT_RDWR);
    // Linger applies to blocking closes only.
    plat::net::SetNonBlocking(fd, false);
    const long left = Countdown();
    plat::net::SetLinger(fd, left > 0 ? static_cast<int>(left) : 0);
    CloseFd(g_link.udp);
    CloseFd(g_link.tcp);
    g_ahead.Clear();
    g_behind.Clear();
}

}  // namespace lan

extern "C" {

int CreateListenSocket(int, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 2;
    plat::net::SetReuseAddress(fd);
    sockaddr_in at{};
    if (port < 0 || port > 65535 ||
        !plat::net::MakeAddress("0.0.0.0", static_cast<uint16_t>(port), &at) ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    // Accept only after poll said so, and never block when that caller has gone again.
    plat::net::SetNonBlocking(fd, true);
    return fd;
}

int AcceptSocket(int listen_socket, int, int* peer_address, short* peer_port) {
    switch (plat::net::WaitReady(listen_socket, POLLIN, 100)) {
        case plat::net::Ready::Failed:
            return -1;
        case plat::net::Ready::No:
            return lan::Cancelled() ? lan::kCanceledWait : 0;
        case plat::net::Ready::Yes:
            break;
    }
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    const int fd = ::accept4(listen_socket, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
    if (fd < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            return lan::Cancelled() ? lan::kCanceledWait : 0;
        }
        return -2;
    }
    if (peer_address != nullptr) std::memcpy(peer_address, &peer.sin_addr.s_addr, 4);
    if (peer_port != nullptr) std::memcpy(peer_port, &peer.sin_port, 2);
    return fd;
}

void CloseListenSocket(int s) {
    plat::net::ShutdownAndClose(s);
}
void CloseAcceptSocket(int s) {
    plat::net::ShutdownAndClose(s);
}
void SetLanCancel(void) {
    lan::g_link.cancel = true;
}
}
