/*
 * Offers the cancel flag and open state of the process's LAN link to code that holds no transport,
 * and plain functions for an accept loop of its own. Such a loop makes a socket with
 * CreateListenSocket, then calls AcceptSocket repeatedly. SetLanCancel acts on the shared link, so
 * it also changes what AcceptSocket returns when nothing came.
 */
#include "linkengine/transport/ml_lan_socket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "linkengine/transport/ml_factory.h"
#include "platform/net_socket.h"

namespace {

// Wait of AcceptSocket for a caller.
constexpr int kAcceptWaitMs = 100;
// What AcceptSocket says when nothing came and the link is cancelled.
constexpr int kCanceledWait = 1223;

// The cancel is looked at only when no connection came, so a caller already waiting is still
// accepted after a cancel.
int NothingCame() {
    return lan::Cancelled() ? kCanceledWait : 0;
}

}  // namespace

namespace lan {

void ClearCancel() {
    ML_Factory::ProcessLan().ClearCancel();
}
bool Cancelled() {
    return ML_Factory::ProcessLan().Cancelled();
}
bool AnySocketOpen() {
    return ML_Factory::ProcessLan().AnySocketOpen();
}

}  // namespace lan

extern "C" {

int CreateListenSocket(int, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 2;
    // Has to come before bind to have an effect; it lets a restarted listener take the port while
    // old connections linger.
    plat::net::SetReuseAddress(fd);
    sockaddr_in at{};
    // The range test comes first, so the cast below it cannot wrap.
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
    switch (plat::net::WaitReady(listen_socket, POLLIN, kAcceptWaitMs)) {
        case plat::net::Ready::Failed:
            return -1;
        case plat::net::Ready::No:
            return NothingCame();
        case plat::net::Ready::Yes:
            break;
    }
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    // On Linux the new socket does not inherit the listener's non-blocking mode, so it starts out
    // blocking.
    const int fd = ::accept4(listen_socket, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
    if (fd < 0) {
        // A caller that left between poll and accept, or a signal, counts as a quiet wait and not
        // as a failure.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return NothingCame();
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
    ML_Factory::ProcessLan().Cancel();
}
}
