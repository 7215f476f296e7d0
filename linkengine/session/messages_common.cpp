#include "linkengine/session/messages_common.h"

#include <algorithm>
#include <cstring>

#include "linkengine/session/debug_log.h"
#include "linkengine/session/message_io.h"

using hxr::ByteReader;
using hxr::ByteWriter;

namespace {
void CopyBlock(unsigned char (&dst)[kSendDataSize], const void* src, size_t len) {
    const size_t n = src ? std::min(len, kSendDataSize) : 0;
    if (n) std::memcpy(dst, src, n);
    std::memset(dst + n, 0, kSendDataSize - n);
}

void DumpResult(DebugLog& log, HXCOMM_RESULT r) {
    log.Output("ret=");
    log.OutputResult(r);
}
}  // namespace

// --- ResCommon ---

long ResCommon::Serialize(unsigned char* buf, long capacity) {
    if (!hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.I32(result_);
    return GetSize();
}

const unsigned char* ResCommon::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    result_ = r.I32();
    return r.Cursor();
}

void ResCommon::Dump(DebugLog& log) const {
    DumpHeader(log);
    DumpResult(log, result_);
}

// --- ReqSendMessage ---

long ReqSendMessage::Serialize(unsigned char* buf, long capacity) {
    if (!hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U32(a_);
    w.U32(b_);
    w.U32(c_);
    return GetSize();
}

const unsigned char* ReqSendMessage::Deserialize(const unsigned char* pos,
                                                 const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    a_ = r.U32();
    b_ = r.U32();
    c_ = r.U32();
    return r.Cursor();
}

// --- ReqSendData ---

long ReqSendData::Serialize(unsigned char* buf, long capacity) {
    if (!hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U32(id_);
    w.Bytes(data_, kSendDataSize);
    return GetSize();
}

const unsigned char* ReqSendData::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    id_ = r.U32();
    r.Bytes(data_, kSendDataSize);
    return r.Cursor();
}

HXCOMM_RESULT ReqSendData::OnResponse(CMessage* answer) {
    if (!ExpectAnswer(answer, kTypeResSendData)) return HXCOMM_OTHER;
    const auto* res = dynamic_cast<const ResSendData*>(answer);
    if (!res) return HXCOMM_OTHER;
    result_ = res->GetResult();
    std::memcpy(data_, res->Data(), kSendDataSize);
    return HXCOMM_OK;
}

void ReqSendData::SetData(const void* src, size_t len) {
    CopyBlock(data_, src, len);
}

// --- ResSendData ---

ResSendData::ResSendData(const ReqSendData& req, HXCOMM_RESULT result)
    : CMessage(kTypeResSendData, req.GetSeq()), result_(result) {
    std::memcpy(data_, req.Data(), kSendDataSize);
}

long ResSendData::Serialize(unsigned char* buf, long capacity) {
    if (!hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.I32(result_);
    w.Bytes(data_, kSendDataSize);
    return GetSize();
}

const unsigned char* ResSendData::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    result_ = r.I32();
    r.Bytes(data_, kSendDataSize);
    return r.Cursor();
}

void ResSendData::Dump(DebugLog& log) const {
    DumpHeader(log);
    DumpResult(log, result_);
}

void ResSendData::SetData(const void* src, size_t len) {
    CopyBlock(data_, src, len);
}

// --- ReqPutParam ---

long ReqPutParam::GetSize() const {
    return IsValid() ? 6 + announced_ : kRefusedSize;
}

long ReqPutParam::Serialize(unsigned char* buf, long capacity) {
    if (!IsValid() || !hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U16(announced_);
    w.Bytes(data_, announced_);
    return GetSize();
}

const unsigned char* ReqPutParam::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    announced_ = r.U16();
    std::memset(data_, 0, sizeof data_);
    if (IsValid()) r.Bytes(data_, announced_);
    return r.Cursor();
}

bool ReqPutParam::SetData(const void* src, size_t len) {
    std::memset(data_, 0, sizeof data_);
    if (len > kParamDataSize || (len && !src)) {
        announced_ = 0;
        return false;
    }
    if (len) std::memcpy(data_, src, len);
    announced_ = static_cast<uint16_t>(len);
    return true;
}

// --- ReqStopServer ---

long ReqStopServer::Serialize(unsigned char* buf, long capacity) {
    if (!hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.I32(result_);
    return GetSize();
}

const unsigned char* ReqStopServer::Deserialize(const unsigned char* pos,
                                                const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    result_ = r.I32();
    return r.Cursor();
}
