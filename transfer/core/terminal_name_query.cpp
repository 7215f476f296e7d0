#include "transfer/core/terminal_name_query.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <cstring>

#include "transfer/core/comm_log.h"
#include "transfer/core/file_trans_thread_internal.h"
#include "transfer/core/texts.h"
#include "transfer/core/wireless_placeholder.h"

namespace hxr::transfer {

namespace {

constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1, host order

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

uint32_t GetBe32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

QString DottedAddress(uint32_t a) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(a >> 24)
        .arg((a >> 16) & 0xFF)
        .arg((a >> 8) & 0xFF)
        .arg(a & 0xFF);
}

// 0 when the text is not a dotted IPv4 address.
uint32_t ParseDotted(const QString& text) {
    in_addr a{};
    const QByteArray bytes = text.toLatin1();
    if (::inet_pton(AF_INET, bytes.constData(), &a) != 1) return 0;
    return ntohl(a.s_addr);
}

std::string CutName(const std::string& name) {
    return name.size() > static_cast<size_t>(kMaxQueryName) ? name.substr(0, kMaxQueryName) : name;
}

// An open UDP socket, closed on scope exit.
class UdpSocket {
  public:
    UdpSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~UdpSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::vector<uint8_t> BuildNameRequest(NameQueryCode code, const std::string& name,
                                      uint32_t address) {
    const std::string cut = CutName(name);
    std::vector<uint8_t> out{'M', 'L', 'S', 'C'};
    PutBe32(out, static_cast<uint32_t>(cut.size() + 12));
    out.push_back(0);
    out.push_back(code);
    out.push_back(0);
    out.push_back(0);
    PutBe32(out, code == kQueryByName ? 0 : address);
    PutBe32(out, static_cast<uint32_t>(cut.size()));
    out.insert(out.end(), cut.begin(), cut.end());
    return out;
}

NameQueryResult ParseNameAnswer(const uint8_t* data, size_t size, NameQueryCode code,
                                const std::string& name, uint32_t address) {
    NameQueryResult result;
    if (data == nullptr || size < static_cast<size_t>(kQueryAnswerMin)) return result;
    if (size > static_cast<size_t>(kQueryAnswerSize)) size = kQueryAnswerSize;
    const uint32_t found = GetBe32(data + 12);
    const QString dotted = DottedAddress(found);
    if (found == 0 || found == 0xFFFFFFFF || IsWirelessPlaceholder(dotted)) return result;

    // The name runs from byte 20 to its NUL or the end of what was read, at most 63 bytes.
    std::string answer_name;
    size_t name_length = 0;
    if (GetBe32(data + 16) != 0) {
        const auto* begin = reinterpret_cast<const char*>(data + 20);
        name_length = strnlen(begin, size - 20);
        answer_name.assign(begin, std::min(name_length, static_cast<size_t>(kMaxQueryName)));
    }
    if (code == kQueryByName) {
        // A longer name than any request can carry is never the one asked for.
        if (GetBe32(data + 16) == 0 || name_length > static_cast<size_t>(kMaxQueryName) ||
            answer_name != CutName(name)) {
            return result;
        }
    } else if (found != address) {
        return result;
    }
    result.found = true;
    result.address = dotted;
    result.name = QString::fromUtf8(answer_name.data(), static_cast<qsizetype>(answer_name.size()));
    return result;
}

void LogNameQuery(const NameQueryResult& result, const QString& name, int log_id) {
    if (result.found) {
        LogWrite(kLogDetail, log_id,
                 WorkerText(9118, {name + QStringLiteral(" IP:") + result.address}));
    } else {
        LogWrite(kLogDetail, log_id, WorkerText(9119, {name}));
    }
}

NameQueryResult TerminalNameQuery::ByName(const QString& name, int attempts, int wait_ms) const {
    return Query(kQueryByName, name.toUtf8().toStdString(), 0, attempts, wait_ms);
}

NameQueryResult TerminalNameQuery::ByAddress(const QString& address, int attempts,
                                             int wait_ms) const {
    const uint32_t a = ParseDotted(address);
    if (a == 0) return {};
    return Query(kQueryByAddress, std::string(), a, attempts, wait_ms);
}

NameQueryResult TerminalNameQuery::Query(NameQueryCode code, const std::string& name,
                                         uint32_t address, int attempts, int wait_ms) const {
    UdpSocket socket;
    if (socket.fd() < 0) return {};
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    to.sin_addr.s_addr = htonl(kLoopback);
    // Connected, so that the kernel passes on only datagrams of the responder's address and port.
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) return {};
    const std::vector<uint8_t> request = BuildNameRequest(code, name, address);

    using Clock = std::chrono::steady_clock;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (::send(socket.fd(), request.data(), request.size(), MSG_NOSIGNAL) < 0) continue;
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(wait_ms);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) break;
            pollfd p{socket.fd(), POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            uint8_t answer[kQueryAnswerSize + 1];
            sockaddr_in from{};
            socklen_t from_size = sizeof from;
            const ssize_t got = ::recvfrom(socket.fd(), answer, kQueryAnswerSize, MSG_DONTWAIT,
                                           reinterpret_cast<sockaddr*>(&from), &from_size);
            if (got < 0) {
                // Nothing listens there (the kernel reports the refused datagram): this
                // attempt cannot succeed any more.
                if (errno == ECONNREFUSED) break;
                continue;
            }
            if (from.sin_family != AF_INET || from.sin_addr.s_addr != htonl(kLoopback) ||
                from.sin_port != htons(port_)) {
                continue;
            }
            NameQueryResult r =
                ParseNameAnswer(answer, static_cast<size_t>(got), code, name, address);
            if (r.found) return r;
        }
    }
    return {};
}

}  // namespace hxr::transfer
