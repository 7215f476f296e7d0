// Base behaviour of every message and request.
#include "linkengine/session/message.h"

#include <atomic>
#include <cstdio>

#include "linkengine/session/byte_order.h"
#include "linkengine/session/debug_log.h"
#include "linkengine/session/message_table.h"
#include "linkengine/session/messages_common.h"

namespace {
// One counter per process, shared by the sessions of all threads.
std::atomic<uint16_t> g_next_sequence{0};
}  // namespace

long CMessage::Serialize(unsigned char* buf, long capacity) {
    if (!buf || capacity < 2) return 0;
    hxr::PutU16(buf, type_);
    return 2;
}

void CMessage::Dump(DebugLog& log) const {
    DumpHeader(log);
}

void CMessage::DumpHeader(DebugLog& log) const {
    log.Output("M[");
    log.OutputHex(type_);
    log.Output("]");
}

CRequest::CRequest(uint16_t type) : CMessage(type, NextSequence()) {}

uint16_t CRequest::NextSequence() {
    return g_next_sequence.fetch_add(1, std::memory_order_relaxed);
}

void CRequest::SetNextSequence(uint16_t next) {
    g_next_sequence.store(next, std::memory_order_relaxed);
}

int CRequest::GetLevel() const {
    const auto* row = MessageTable::Find(type_);
    return row ? row->level : HXCOMM_EV_REQUEST;
}

HXCOMM_RESULT CRequest::OnResponse(CMessage* answer) {
    if (!ExpectAnswer(answer, kTypeResCommon)) return HXCOMM_OTHER;
    const auto* common = dynamic_cast<const ResCommon*>(answer);
    return common ? common->GetResult() : HXCOMM_OTHER;
}

bool CRequest::ExpectAnswer(const CMessage* answer, uint16_t expected) const {
    const int got = answer ? answer->GetType() : 0;
    if (got == expected) return true;
    if (DebugLog* log = LogOf(term_)) {
        char text[48];
        std::snprintf(text, sizeof text, "illegal seq(%d, %d)", expected, got);
        log->Output(text);
    }
    return false;
}
