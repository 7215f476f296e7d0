#include "linkengine/session/messages_common.h"

#include <algorithm>
#include <cstring>

#include "linkengine/session/debug_log.h"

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

void ResCommon::Dump(DebugLog& log) const {
    DumpHeader(log);
    DumpResult(log, result_);
}

// --- ReqSendData ---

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
    : PlainMessage(kTypeResSendData, req.GetSeq()), result_(result) {
    std::memcpy(data_, req.Data(), kSendDataSize);
}

void ResSendData::Dump(DebugLog& log) const {
    DumpHeader(log);
    DumpResult(log, result_);
}

void ResSendData::SetData(const void* src, size_t len) {
    CopyBlock(data_, src, len);
}

// --- ReqPutParam ---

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
