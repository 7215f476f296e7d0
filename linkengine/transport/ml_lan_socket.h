// The process's LAN link seen from code that has no transport in hand (the library's unload, the
// listener process), and the listening helpers of code that runs its own accept loop. The link
// itself is LanLink; the process's one belongs to ML_Factory.
#pragma once

#include "linkengine/transport/lan_link.h"

namespace lan {

// The cancel flag of the process's link (see LanLink::Cancel).
void ClearCancel();
bool Cancelled();
// Whether the process's link holds a socket (connected, listening or the wake-up datagram's).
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
// Makes the waiting loops of the process's LAN link stop.
void SetLanCancel(void);
}
