#include "platform/ipc_named_token.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

namespace plat::ipc {
namespace {

constexpr std::string_view kTokenKind = ".tok";

// An abstract address: a leading NUL, then the name (no terminator is part of it).
bool MakeAbstract(const std::string& full_name, sockaddr_un* addr, socklen_t* len) {
    if (full_name.empty() || full_name.size() + 1 > sizeof(addr->sun_path)) return false;
    std::memset(addr, 0, sizeof(*addr));
    addr->sun_family = AF_UNIX;
    std::memcpy(addr->sun_path + 1, full_name.data(), full_name.size());
    *len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + full_name.size());
    return true;
}

bool TokenBind(const std::string& full_name, int* fd_out) {
    sockaddr_un addr;
    socklen_t len;
    if (!MakeAbstract(full_name, &addr, &len)) return false;
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
        close(fd);
        return false;
    }
    *fd_out = fd;
    return true;
}

}  // namespace

bool TokenIsHeld(const std::string& full_name) {
    sockaddr_un addr;
    socklen_t len;
    if (!MakeAbstract(full_name, &addr, &len)) return false;
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Connecting a datagram socket sends nothing; it only needs a bound peer.
    int rc;
    do {
        rc = connect(fd, reinterpret_cast<const sockaddr*>(&addr), len);
    } while (rc != 0 && errno == EINTR);
    bool held = rc == 0 || errno == EAGAIN || errno == EPERM;
    close(fd);
    return held;
}

NamedToken::NamedToken(NamedToken&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

NamedToken& NamedToken::operator=(NamedToken&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool NamedToken::Acquire(std::string_view name, Scope scope) {
    Release();
    std::string full = ObjectName(name, kTokenKind, scope);
    return !full.empty() && TokenBind(full, &fd_);
}

bool NamedToken::AcquireObject(const std::string& full_name) {
    Release();
    return TokenBind(full_name, &fd_);
}

void NamedToken::Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool NamedToken::IsHeld(std::string_view name, Scope scope) {
    std::string full = ObjectName(name, kTokenKind, scope);
    return !full.empty() && TokenIsHeld(full);
}

}  // namespace plat::ipc
