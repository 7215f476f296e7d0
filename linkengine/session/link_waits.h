// What the C interface may do to the links of its own process when it is unloaded, without
// knowing the transports: end their waits and see whether any still holds a socket.
#pragma once

// Makes the waiting loops of the links in this process stop.
void CancelLinkWaits();
// Whether a link of this process still holds a socket (connected, listening or the wake-up
// datagram's).
bool AnyLinkSocketOpen();
