// Turns a received type code into an empty message and recycles it afterwards.
//
// Requests and responses are built in one slot each, so the receive path never allocates; only
// the client-side composites (MacPutFile, MacGetFile) live on the heap. Each thread has its own
// pair of slots: a session runs on one thread, and a process may hold a client and a server
// session on two threads (the rule of one held message per kind is per thread).
//
// A slot belongs to its thread: only that thread releases what it holds, and the thread's end
// ends whatever it still holds. Released from another thread, a slot message is left alone
// (never freed as if it were on the heap); only messages this factory made on the heap are
// deleted, from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "linkengine/session/message.h"

class MessageFactory {
  public:
    static constexpr size_t kSlotSize = 2336;

    MessageFactory() = delete;

    // A default-built message of the class of `type`, or null for an unknown code or when its
    // slot is still held.
    static CMessage* CreateMessage(uint16_t type);
    // Gives a slot of this thread back, or deletes a message this factory made on the heap;
    // null, a stale slot pointer and another thread's slot message are ignored.
    static void ReleaseMessage(CMessage* msg);
    // Frees both slots of this thread (a new connection starts).
    static void Reset();
};
