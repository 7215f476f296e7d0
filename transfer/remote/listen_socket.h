// A listening TCP socket made by hand, so a failure keeps its system error number.
#pragma once

#include <QString>

#include "platform/unique_fd.h"

namespace hxr::transfer::remote {

// Listens with a backlog of `backlog` on `port` of `bind_address` (a literal address), or of
// every local address, IPv4 and IPv6, when it is empty. 0 with the socket in `out`, else the
// error number: EINVAL for a port outside 1…65535 or an address that is not a literal.
int OpenListenSocket(const QString& bind_address, int port, int backlog, plat::UniqueFd& out);

}  // namespace hxr::transfer::remote
