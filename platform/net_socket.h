// Small helpers over POSIX sockets, for the transports that wait in fixed steps.
#pragma once

#include <netinet/in.h>

#include <cstdint>

namespace plat::net {

// Result of one bounded wait for readiness.
enum class Ready { Yes, No, Failed };

// Waits at most ms milliseconds for events (POLLIN, POLLOUT) on fd. Errors and hang-ups count as
// ready, so the following read or write reports them; an interrupted wait counts as nothing.
Ready WaitReady(int fd, short events, int ms);

bool SetNonBlocking(int fd, bool on);
// Small packets must not wait for delayed acknowledgements.
void SetNoDelay(int fd);
// Lets a listener bind again while old connections of its port sit in TIME_WAIT.
void SetReuseAddress(int fd);
// Lingering close with the given time in seconds.
void SetLinger(int fd, int seconds);

// Dotted IPv4 text to an address with port (both in network order); false for anything else.
bool MakeAddress(const char* dotted, uint16_t port, sockaddr_in* out);

// Closes fd after shutting both directions down; ignores -1.
void ShutdownAndClose(int fd);

void SleepMs(int ms);

}  // namespace plat::net
