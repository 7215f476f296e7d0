// Turns a received type code into an empty message and recycles it afterwards.
//
// Requests and responses are built in one static slot each, so the receive path never
// allocates; only the client-side composites (MacPutFile, MacGetFile) live on the heap. Each
// thread has its own pair of slots: a session runs on one thread, and a process may hold a client
// and a server session on two threads (the rule of one held message per kind is per thread).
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
    // Gives a slot back (or deletes a heap message); null is ignored.
    static void ReleaseMessage(CMessage* msg);
    // Frees both slots (a new connection starts).
    static void Reset();

  private:
    alignas(std::max_align_t) static thread_local unsigned char m_req_buff[kSlotSize];
    static thread_local int m_req_used;
    alignas(std::max_align_t) static thread_local unsigned char m_res_buff[kSlotSize];
    static thread_local int m_res_used;
};
