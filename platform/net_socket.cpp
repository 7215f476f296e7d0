#include "platform/net_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace plat::net {

Ready WaitReady(int fd, short events, int ms) {
    if (fd < 0) return Ready::Failed;  // poll would silently skip it
    pollfd p{};
    p.fd = fd;
    p.events = events;
    const int n = ::poll(&p, 1, ms);
    if (n < 0) return errno == EINTR ? Ready::No : Ready::Failed;
    if (n == 0) return Ready::No;
    if (p.revents & POLLNVAL) return Ready::Failed;
    return Ready::Yes;
}

bool SetNonBlocking(int fd, bool on) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0) return false;
    const int wanted = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return wanted == flags || ::fcntl(fd, F_SETFL, wanted) == 0;
}

void SetNoDelay(int fd) {
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

void SetReuseAddress(int fd) {
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
}

void SetLinger(int fd, int seconds) {
    linger l{};
    l.l_onoff = 1;
    l.l_linger = seconds < 0 ? 0 : seconds;
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

bool MakeAddress(const char* dotted, uint16_t port, sockaddr_in* out) {
    std::memset(out, 0, sizeof *out);
    out->sin_family = AF_INET;
    out->sin_port = htons(port);
    return dotted != nullptr && ::inet_pton(AF_INET, dotted, &out->sin_addr) == 1;
}

void ShutdownAndClose(int fd) {
    if (fd < 0) return;
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace plat::net
