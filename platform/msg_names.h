// Names of the window sockets and the look-ups done through procfs. Every window binds the
// abstract Unix-domain name "hxr.<ns>.w.<id as 8 hex digits>": the kernel keeps each name unique
// while its socket lives and drops it when the owner process ends, so the id is reserved
// atomically and a dead owner never leaves a window that looks alive.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::msg::names {

// HXR_IPC_NS when it is 1 to 64 characters of [A-Za-z0-9._-], else "u<uid>".
std::string NamespaceFromEnvironment();

// "hxr.<ns>.w." — the common start of the window names of a namespace.
std::string WindowPrefix(std::string_view ns);

struct SocketName {
    sockaddr_un addr{};
    socklen_t length = 0;
};
SocketName WindowSocketName(std::string_view ns, uint32_t hwnd);

// The window ids of a namespace found in the text of the kernel's Unix socket table
// (/proc/net/unix, abstract names shown with a leading '@'), without repeats, in first-seen
// order.
std::vector<uint32_t> ParseSocketTable(std::string_view table, std::string_view ns);
// The same for the live table; empty when it cannot be read.
std::vector<uint32_t> ListWindowIds(std::string_view ns);

// Start time of a process (field 22 of its procfs stat, clock ticks after boot).
std::optional<uint64_t> ProcessStartTime(pid_t pid);

}  // namespace plat::msg::names
