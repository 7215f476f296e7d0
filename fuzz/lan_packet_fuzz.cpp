// Arbitrary byte streams into the LAN packet receiver: once through the I/O-free reader in
// pieces of varying size, once through a socket pair into the real receive path.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "linkengine/transport/lan_link.h"
#include "linkengine/transport/middle_layer.h"
#include "linkengine/transport/ml_lan_packet.h"
#include "linkengine/transport/posix_lan_socket.h"

namespace {

// The reader must never ask for more than the buffer has left, never take bytes of the next
// packet, and report only lengths that fit.
void ThroughReader(const uint8_t* data, size_t size, size_t capacity, uint8_t split) {
    std::vector<char> buf(capacity);  // exact size, so any overrun trips the sanitizer
    size_t pos = 0;
    while (pos < size) {
        LanPacketReader reader(buf.data(), buf.size());
        LanPacketReader::Status status = LanPacketReader::Status::NeedMore;
        size_t piece = 1 + split % 7;
        while (pos < size && status == LanPacketReader::Status::NeedMore) {
            size_t n = piece < reader.Wanted() ? piece : reader.Wanted();
            if (n > size - pos) n = size - pos;
            if (!reader.InHeader() && n == 0) abort();
            std::memcpy(reader.Target(), data + pos, n);
            pos += n;
            status = reader.Commit(n);
            piece = 1 + (piece * 5 + split) % 300;
        }
        if (status == LanPacketReader::Status::Complete && reader.Length() > capacity) abort();
    }
}

void ThroughSocket(const uint8_t* data, size_t size, size_t capacity) {
    static PosixLanSocket port;
    static SteadyLanClock clock;
    LanLink link(port, clock);
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    if (::send(pair[1], data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size) ||
        !link.Adopt(pair[0])) {
        ::close(pair[0]);
        ::close(pair[1]);
        return;
    }
    ::close(pair[1]);  // the end of the stream ends every wait at once
    std::vector<char> buf(capacity);
    link.SetCountdown(60);
    // Each call consumes at least one byte or sees the end; the end closes the link.
    for (size_t calls = 0; link.IsConnected() && calls <= size + 1; ++calls) {
        const long r = link.RecvPacket(buf.data(), static_cast<long>(buf.size()));
        if (r > static_cast<long>(capacity)) abort();
        if (r < 0 && !link.HasData() && link.IsConnected()) abort();
    }
    if (link.IsConnected()) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t capacity = data[0] * 9u;  // 0 ... 2295 bytes
    const uint8_t split = data[1];
    ThroughReader(data + 2, size - 2, capacity, split);
    ThroughSocket(data + 2, size - 2, capacity);
    return 0;
}
