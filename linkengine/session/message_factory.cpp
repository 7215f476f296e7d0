#include "linkengine/session/message_factory.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_set>

#include "linkengine/session/data_block.h"
#include "linkengine/session/messages.h"

namespace {

template <class T>
constexpr bool kFitsSlot = sizeof(T) <= MessageFactory::kSlotSize &&
                           alignof(T) <= alignof(std::max_align_t);

static_assert(kFitsSlot<ResCommon> && kFitsSlot<TransData> && kFitsSlot<ReqSendMessage> &&
                  kFitsSlot<ReqSendData> && kFitsSlot<ResSendData> && kFitsSlot<TransDeflateData> &&
                  kFitsSlot<ReqDiscovery> && kFitsSlot<ReqConnect> && kFitsSlot<ResConnect> &&
                  kFitsSlot<ReqDisconnect> && kFitsSlot<ConDisconnect> &&
                  kFitsSlot<ResDisconnect> && kFitsSlot<ReqEmptyConfirm> && kFitsSlot<ReqPutFile> &&
                  kFitsSlot<ReqGetFile> && kFitsSlot<ResGetFile> && kFitsSlot<ReqFindFile> &&
                  kFitsSlot<ResFindFile> && kFitsSlot<ReqRenameFile> && kFitsSlot<ReqRemoveFile> &&
                  kFitsSlot<ReqPutParam> && kFitsSlot<ReqStopServer>,
              "every pooled message must fit its slot");

enum class Storage { kNone, kRequest, kResponse, kHeap };

// Where the class of a code lives.
Storage StorageOf(uint16_t type) {
    switch (type) {
        case kTypeResCommon:
        case kTypeTransData:
        case kTypeTransDeflateData:
        case kTypeResConnect:
        case kTypeResDisconnect:
        case kTypeResGetFile:
        case kTypeResFindFile:
            return Storage::kResponse;
        case kTypeReqSendMessage:
        case kTypeReqSendData:
        case kTypeResSendData:  // an answer, but kept in the request slot
        case kTypeReqDiscovery:
        case kTypeReqConnect:
        case kTypeReqDisconnect:
        case kTypeConDisconnect:
        case kTypeReqEmptyConfirm:
        case kTypeReqPutFile:
        case kTypeReqGetFile:
        case kTypeReqFindFile:
        case kTypeReqRenameFile:
        case kTypeReqRemoveFile:
        case kTypeReqPutParam:
        case kTypeReqStopServer:
            return Storage::kRequest;
        case kTypeMacPutFile:
        case kTypeMacGetFile:
            return Storage::kHeap;
        default:
            return Storage::kNone;
    }
}

// Builds the class of `type` at `where` (placement) or on the heap when `where` is null.
template <class T>
CMessage* Build(void* where) {
    if (!where) return new (std::nothrow) T();
    return new (where) T();
}

CMessage* BuildByType(uint16_t type, void* where) {
    switch (type) {
        case kTypeResCommon:
            return Build<ResCommon>(where);
        case kTypeTransData:
            return Build<TransData>(where);
        case kTypeReqSendMessage:
            return Build<ReqSendMessage>(where);
        case kTypeReqSendData:
            return Build<ReqSendData>(where);
        case kTypeResSendData:
            return Build<ResSendData>(where);
        case kTypeTransDeflateData:
            return Build<TransDeflateData>(where);
        case kTypeReqDiscovery:
            return Build<ReqDiscovery>(where);
        case kTypeReqConnect:
            return Build<ReqConnect>(where);
        case kTypeResConnect:
            return Build<ResConnect>(where);
        case kTypeReqDisconnect:
            return Build<ReqDisconnect>(where);
        case kTypeConDisconnect:
            return Build<ConDisconnect>(where);
        case kTypeResDisconnect:
            return Build<ResDisconnect>(where);
        case kTypeReqEmptyConfirm:
            return Build<ReqEmptyConfirm>(where);
        case kTypeReqPutFile:
            return Build<ReqPutFile>(where);
        case kTypeMacPutFile:
            return Build<MacPutFile>(where);
        case kTypeReqGetFile:
            return Build<ReqGetFile>(where);
        case kTypeResGetFile:
            return Build<ResGetFile>(where);
        case kTypeMacGetFile:
            return Build<MacGetFile>(where);
        case kTypeReqFindFile:
            return Build<ReqFindFile>(where);
        case kTypeResFindFile:
            return Build<ResFindFile>(where);
        case kTypeReqRenameFile:
            return Build<ReqRenameFile>(where);
        case kTypeReqRemoveFile:
            return Build<ReqRemoveFile>(where);
        case kTypeReqPutParam:
            return Build<ReqPutParam>(where);
        case kTypeReqStopServer:
            return Build<ReqStopServer>(where);
        default:
            return nullptr;
    }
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
    switch (StorageOf(type)) {
        case Storage::kRequest:
            return ThisThreadsPool().m_req.Take(type);
        case Storage::kResponse:
            return ThisThreadsPool().m_res.Take(type);
        case Storage::kHeap: {
            CMessage* m = BuildByType(type, nullptr);
            if (m) Heap().Add(m);
            return m;
        }
        case Storage::kNone:
            break;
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
