#include "linkengine/session/message_factory.h"

#include <cstdint>
#include <new>

#include "linkengine/session/data_block.h"
#include "linkengine/session/messages.h"

alignas(std::max_align_t) thread_local unsigned char MessageFactory::m_req_buff
    [MessageFactory::kSlotSize];
thread_local int MessageFactory::m_req_used = 0;
alignas(std::max_align_t) thread_local unsigned char MessageFactory::m_res_buff
    [MessageFactory::kSlotSize];
thread_local int MessageFactory::m_res_used = 0;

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

// The live object of each slot, so it can be ended without guessing its base offset.
thread_local CMessage* g_req_msg = nullptr;
thread_local CMessage* g_res_msg = nullptr;

void EndSlot(CMessage*& live, int& used) {
    if (used && live) live->~CMessage();
    live = nullptr;
    used = 0;
}

}  // namespace

CMessage* MessageFactory::CreateMessage(uint16_t type) {
    switch (StorageOf(type)) {
        case Storage::kRequest: {
            if (m_req_used) return nullptr;
            g_req_msg = BuildByType(type, m_req_buff);
            m_req_used = g_req_msg ? 1 : 0;
            return g_req_msg;
        }
        case Storage::kResponse: {
            if (m_res_used) return nullptr;
            g_res_msg = BuildByType(type, m_res_buff);
            m_res_used = g_res_msg ? 1 : 0;
            return g_res_msg;
        }
        case Storage::kHeap:
            return BuildByType(type, nullptr);
        case Storage::kNone:
            break;
    }
    return nullptr;
}

void MessageFactory::ReleaseMessage(CMessage* msg) {
    if (!msg) return;
    // A stale slot pointer (after Reset or a second release) must not end the object twice.
    if (InSlot(msg, m_req_buff)) {
        EndSlot(g_req_msg, m_req_used);
    } else if (InSlot(msg, m_res_buff)) {
        EndSlot(g_res_msg, m_res_used);
    } else {
        delete msg;
    }
}

void MessageFactory::Reset() {
    // The session drops whatever it held; the objects are ended so the slots can be rebuilt.
    EndSlot(g_req_msg, m_req_used);
    EndSlot(g_res_msg, m_res_used);
}
