// Loopback ports for tests and benchmarks: a free one, and waiting until something listens.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testsupport {

// A TCP port on 127.0.0.1 that nothing uses at this moment (0 when none could be had).
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len) == 0) {
        port = ntohs(at.sin_port);
    }
    ::close(fd);
    return port;
}

// Waits until something listens on the port (read from /proc/net/tcp, so no connection is made
// that a server would take for its peer). False after `limit`.
inline bool WaitListening(int port, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    char wanted[8];
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in("/proc/net/tcp");
        std::string line;
        std::getline(in, line);  // heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == wanted) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace testsupport
