// Every message of the protocol in one table: its type code, its class, where the factory keeps
// it and, for a request, its level (the event code of the completion an agent posts for it).
// The factory, the slot-size checks and CRequest::GetLevel all read this table.
//
// Adding a message: its code in message_codes.h, its class (a PlainMessage when its byte form
// is a list of fields), and one row below.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "linkengine/session/data_block.h"
#include "linkengine/session/message_factory.h"
#include "linkengine/session/messages.h"

// Where the factory builds a message: one request slot and one response slot per thread (the
// receive path never allocates), or the heap for the client-side composites.
enum class MessageStorage : uint8_t { kRequestSlot, kResponseSlot, kHeap };

template <uint16_t Code, class Class, MessageStorage Where, int Level = HXCOMM_EV_REQUEST>
struct MessageRow {
    static constexpr uint16_t kCode = Code;
    using Type = Class;
    static constexpr MessageStorage kWhere = Where;
    static constexpr int kLevel = Level;

    static_assert(std::derived_from<Class, CMessage>, "a row names a message class");
    static_assert(Level == HXCOMM_EV_REQUEST || std::derived_from<Class, CRequest>,
                  "only a request has a level of its own");
    static_assert(Where != MessageStorage::kHeap || std::derived_from<Class, CRequest>,
                  "the heap holds the client-side requests");
    static_assert(Where == MessageStorage::kHeap || (sizeof(Class) <= MessageFactory::kSlotSize &&
                                                     alignof(Class) <= alignof(std::max_align_t)),
                  "a pooled message must fit its slot");
};

template <uint16_t Code, class Class, int Level = HXCOMM_EV_REQUEST>
using InRequestSlot = MessageRow<Code, Class, MessageStorage::kRequestSlot, Level>;
template <uint16_t Code, class Class>
using InResponseSlot = MessageRow<Code, Class, MessageStorage::kResponseSlot>;
template <uint16_t Code, class Class>
using OnHeap = MessageRow<Code, Class, MessageStorage::kHeap>;

// The completion of a confirmed disconnect; not one of the C interface's event codes.
constexpr int kLevelConDisconnect = 8;

template <class... Rows>
struct MessageRows {
    // The columns without the class, for look-ups at run time.
    struct Entry {
        uint16_t code;
        MessageStorage where;
        int level;
    };
    static constexpr std::array<Entry, sizeof...(Rows)> kEntries{
        Entry{Rows::kCode, Rows::kWhere, Rows::kLevel}...};

    // The row of `code`, or null for a code without a class.
    static constexpr const Entry* Find(uint16_t code) {
        for (const Entry& e : kEntries)
            if (e.code == code) return &e;
        return nullptr;
    }

    // Calls f.template operator()<Row>() for the row of `code`; false when there is none.
    template <class F>
    static bool Visit(uint16_t code, F&& f) {
        return ((Rows::kCode == code ? (f.template operator()<Rows>(), true) : false) || ...);
    }

    // Calls f.template operator()<Row>() for every row, in table order.
    template <class F>
    static void ForEach(F&& f) {
        (f.template operator()<Rows>(), ...);
    }

    static constexpr bool CodesAreUnique() {
        for (size_t i = 0; i < kEntries.size(); ++i)
            for (size_t j = i + 1; j < kEntries.size(); ++j)
                if (kEntries[i].code == kEntries[j].code) return false;
        return true;
    }
};

// clang-format off
using MessageTable = MessageRows<
    InResponseSlot<kTypeResCommon,        ResCommon>,
    InResponseSlot<kTypeTransData,        TransData>,
    InRequestSlot <kTypeReqSendMessage,   ReqSendMessage>,
    InRequestSlot <kTypeReqSendData,      ReqSendData>,
    InRequestSlot <kTypeResSendData,      ResSendData>,  // an answer, but kept in the request slot
    InResponseSlot<kTypeTransDeflateData, TransDeflateData>,
    InRequestSlot <kTypeReqDiscovery,     ReqDiscovery,   HXCOMM_EV_CONNECT>,
    InRequestSlot <kTypeReqConnect,       ReqConnect,     HXCOMM_EV_CONNECT>,
    InResponseSlot<kTypeResConnect,       ResConnect>,
    InRequestSlot <kTypeReqDisconnect,    ReqDisconnect,  HXCOMM_EV_DISCONNECT>,
    InRequestSlot <kTypeConDisconnect,    ConDisconnect,  kLevelConDisconnect>,
    InResponseSlot<kTypeResDisconnect,    ResDisconnect>,
    InRequestSlot <kTypeReqEmptyConfirm,  ReqEmptyConfirm>,
    InRequestSlot <kTypeReqPutFile,       ReqPutFile>,
    OnHeap        <kTypeMacPutFile,       MacPutFile>,
    InRequestSlot <kTypeReqGetFile,       ReqGetFile>,
    InResponseSlot<kTypeResGetFile,       ResGetFile>,
    OnHeap        <kTypeMacGetFile,       MacGetFile>,
    InRequestSlot <kTypeReqFindFile,      ReqFindFile,    HXCOMM_EV_LISTING>,
    InResponseSlot<kTypeResFindFile,      ResFindFile>,
    InRequestSlot <kTypeReqRenameFile,    ReqRenameFile>,
    InRequestSlot <kTypeReqRemoveFile,    ReqRemoveFile>,
    InRequestSlot <kTypeReqPutParam,      ReqPutParam>,
    InRequestSlot <kTypeReqStopServer,    ReqStopServer>>;
// clang-format on

static_assert(MessageTable::CodesAreUnique(), "one row per type code");
