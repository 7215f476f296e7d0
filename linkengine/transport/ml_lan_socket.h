// The process-wide TCP link beneath the LAN transports: one connected socket per process, the
// listening socket while a listen runs, the UDP socket of the wake-up datagram, a shared cancel
// flag and the countdown of the running operation (whole seconds, run down by the clock, so
// neither a trickling peer nor junk on the line can stretch it).
#pragma once

#include <cstdint>

namespace lan {

// Port of the terminal that the wake-up datagram goes to.
constexpr uint16_t kWakeUpPort = 65005;
// What a negative timeout stands for, in seconds.
constexpr long kForever = 3600;
// Largest packet Send accepts; far above what any session negotiates.
constexpr long kMaxPacket = 1L << 24;

enum class Setup { Ok, NotFound, AlreadyOpen, Cancelled, ListenTimeout, Failure };

void ClearCancel();
bool Cancelled();
// Starts the countdown of an operation; a negative timeout means an hour.
void SetCountdown(long timeout);
// Whole seconds left of it, rounded up; 0 once it has run out.
long Countdown();

bool IsConnected();
// Whether the link ended because the peer closed or reset it (not by this side).
bool WentDown();

// Who speaks first once a call is through. When this side does, bytes already waiting are stale
// and go; when the peer does, they are its first packet and stay.
enum class FirstWord { Ours, Peers };

// Calls address:port until connected or the countdown runs out, sending the wake-up datagram
// before every attempt when wake_up is set.
Setup ConnectTo(const char* address, uint16_t port, bool wake_up, FirstWord first);
// Listens on address:port and accepts one connection.
Setup ListenOn(const char* address, uint16_t port);
// Adopts an accepted socket as the connected one; false (socket untouched) when one exists.
bool Adopt(int fd);

// One packet each way; the results are transport codes or the packet length. A packet sent with
// `hold` may wait for the packets after it, up to 32 KiB, and go out with them in one send; the
// next packet sent without it, a receive and an orderly close send everything held. An error of
// a held packet shows in the call that sends it.
long SendPacket(const char* buf, long size, bool hold = false);
long RecvPacket(char* buf, long size);
// Data is waiting. A peer that has closed or reset the link is noticed here and the socket is
// closed, so the next call reports not-connected.
bool HasData();
// Shuts sending down, reads until the peer closes (or the countdown runs out or a cancel comes),
// then closes.
void OrderlyClose();
// Whether this process holds a LAN socket (connected, listening or the wake-up datagram's).
bool AnySocketOpen();

}  // namespace lan

// Listening and accepting for code that runs its own accept loop (the listener process).
extern "C" {
// A TCP socket listening on 0.0.0.0:port; -1 when bind or listen fails, 2 when no socket can
// be made.
int CreateListenSocket(int unused, int port);
// Waits at most 100 ms. A new socket when a connection came (peer address and port stored in
// network order where the pointers are not null); -2 when accept failed; -1 when the wait
// failed; when nothing came, 1223 if SetLanCancel was called, else 0.
int AcceptSocket(int listen_socket, int unused, int* peer_address, short* peer_port);
// Both shut the socket down in both directions and close it.
void CloseListenSocket(int s);
void CloseAcceptSocket(int s);
// Makes the waiting loops of the LAN link stop.
void SetLanCancel(void);
}
