#include "linkengine/session/message_factory.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_set>

#include "linkengine/session/message_table.h"

namespace {

// Builds the class of `type` at `where` (placement) or on the heap when `where` is null; null
// for a code without a class.
CMessage* BuildByType(uint16_t type, void* where) {
    CMessage* built = nullptr;
    MessageTable::Visit(type, [&]<class Row>() {
        using T = typename Row::Type;
        built = where ? new (where) T() : new (std::nothrow) T();
    });
    return built;
}

// True when msg points into the slot; compares addresses only, so a stale pointer is safe.
bool InSlot(const CMessage* msg, const unsigned char* slot) {
    const auto at = reinterpret_cast<uintptr_t>(msg);
    const auto base = reinterpret_cast<uintptr_t>(slot);
    return at >= base && at < base + MessageFactory::kSlotSize;
}

// One pooled slot: its bytes, whether it is held, and the live object (so it can be ended
// without guessing its base offset).
struct Slot {
    alignas(std::max_align_t) unsigned char buff[MessageFactory::kSlotSize];
    int used = 0;
    CMessage* live = nullptr;

    CMessage* Take(uint16_t type) {
        if (used) return nullptr;
        live = BuildByType(type, buff);
        used = live ? 1 : 0;
        return live;
    }
    void End() {
        if (used && live) live->~CMessage();
        live = nullptr;
        used = 0;
    }
};

// The slots of one thread. A thread that ends while it holds a message ends that message.
struct Pool {
    Slot m_req;
    Slot m_res;
    ~Pool() {
        m_req.End();
        m_res.End();
    }
};

Pool& ThisThreadsPool() {
    thread_local Pool pool;
    return pool;
}

// The messages made on the heap, so a release deletes only what was allocated here: a pointer
// into some thread's slot (or one already released) is never handed to delete.
class HeapMessages {
  public:
    void Add(const CMessage* m) {
        std::lock_guard<std::mutex> hold(lock_);
        live_.insert(m);
    }
    // True when m was made on the heap and not yet released; it is forgotten.
    bool Remove(const CMessage* m) {
        std::lock_guard<std::mutex> hold(lock_);
        return live_.erase(m) != 0;
    }

  private:
    std::mutex lock_;
    std::unordered_set<const CMessage*> live_;
};

HeapMessages& Heap() {
    static HeapMessages heap;
    return heap;
}

}  // namespace

CMessage* MessageFactory::CreateMessage(uint16_t type) {
    const auto* row = MessageTable::Find(type);
    if (!row) return nullptr;
    switch (row->where) {
        case MessageStorage::kRequestSlot:
            return ThisThreadsPool().m_req.Take(type);
        case MessageStorage::kResponseSlot:
            return ThisThreadsPool().m_res.Take(type);
        case MessageStorage::kHeap: {
            CMessage* m = BuildByType(type, nullptr);
            if (m) Heap().Add(m);
            return m;
        }
    }
    return nullptr;
}

void MessageFactory::ReleaseMessage(CMessage* msg) {
    if (!msg) return;
    Pool& pool = ThisThreadsPool();
    // A stale slot pointer (after Reset or a second release) must not end the object twice.
    if (InSlot(msg, pool.m_req.buff)) {
        pool.m_req.End();
    } else if (InSlot(msg, pool.m_res.buff)) {
        pool.m_res.End();
    } else if (Heap().Remove(msg)) {
        delete msg;
    }
}

void MessageFactory::Reset() {
    // The session drops whatever it held; the objects are ended so the slots can be rebuilt.
    Pool& pool = ThisThreadsPool();
    pool.m_req.End();
    pool.m_res.End();
}
