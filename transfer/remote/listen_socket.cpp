#include "transfer/remote/listen_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QHostAddress>
#include <cerrno>
#include <cstring>

#include "platform/net_socket.h"

namespace hxr::transfer::remote {

namespace {

int BindAndListen(plat::UniqueFd& fd, const sockaddr* at, socklen_t size, int backlog) {
    plat::net::SetReuseAddress(fd.get());
    if (::bind(fd.get(), at, size) != 0 || ::listen(fd.get(), backlog) != 0) return errno;
    return 0;
}

}  // namespace

int OpenListenSocket(const QString& bind_address, int port, int backlog, plat::UniqueFd& out) {
    if (port < 1 || port > 65535) return EINVAL;
    QHostAddress address(QHostAddress::Any);
    if (!bind_address.isEmpty()) {
        address = QHostAddress(bind_address);
        if (address.isNull()) return EINVAL;
    }
    const bool v4 = address.protocol() == QAbstractSocket::IPv4Protocol;
    plat::UniqueFd fd(::socket(v4 ? AF_INET : AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid() && address == QHostAddress(QHostAddress::Any)) {
        // A host without IPv6: every IPv4 address is what "every local address" can mean.
        address = QHostAddress(QHostAddress::AnyIPv4);
        return OpenListenSocket(address.toString(), port, backlog, out);
    }
    if (!fd.valid()) return errno;
    int rc = 0;
    if (v4) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<uint16_t>(port));
        at.sin_addr.s_addr = htonl(address.toIPv4Address());
        rc = BindAndListen(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at, backlog);
    } else {
        const int dual = address == QHostAddress(QHostAddress::Any) ? 0 : 1;
        ::setsockopt(fd.get(), IPPROTO_IPV6, IPV6_V6ONLY, &dual, sizeof dual);
        sockaddr_in6 at{};
        at.sin6_family = AF_INET6;
        at.sin6_port = htons(static_cast<uint16_t>(port));
        const Q_IPV6ADDR ip6 = address.toIPv6Address();
        std::memcpy(&at.sin6_addr, &ip6, sizeof at.sin6_addr);
        at.sin6_scope_id = address.scopeId().toUInt();
        rc = BindAndListen(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at, backlog);
    }
    if (rc != 0) return rc;
    out = std::move(fd);
    return 0;
}

}  // namespace hxr::transfer::remote
