#include "linkengine/session/messages_connect.h"

#include "linkengine/session/message_io.h"

using hxr::ByteReader;
using hxr::ByteWriter;

namespace {
// The shared tail of ReqConnect and ResConnect.
void WriteConnect(ByteWriter& w, uint16_t type, uint16_t first, uint16_t size,
                  const DayTimeInfo& time, const MString& name) {
    w.U16(type);
    w.U16(first);
    w.U16(size);
    time.Write(w);
    name.Write(w);
}

void ReadConnect(ByteReader& r, uint16_t& first, uint16_t& size, DayTimeInfo& time, MString& name) {
    first = r.U16();
    size = r.U16();
    time.Read(r);
    name.Read(r);
}
}  // namespace

long ReqConnect::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    WriteConnect(w, type_, version_, packet_size_, time_, name_);
    return size;
}

const unsigned char* ReqConnect::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    ReadConnect(r, version_, packet_size_, time_, name_);
    return r.Cursor();
}

long ResConnect::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    WriteConnect(w, type_, result_, packet_size_, time_, name_);
    return size;
}

const unsigned char* ResConnect::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    ReadConnect(r, result_, packet_size_, time_, name_);
    return r.Cursor();
}

HXCOMM_RESULT ConDisconnect::OnResponse(CMessage* answer) {
    if (!ExpectAnswer(answer, kTypeResDisconnect)) return HXCOMM_OTHER;
    const auto* res = dynamic_cast<const ResDisconnect*>(answer);
    return res && res->GetStatus() == ResDisconnect::kDone ? HXCOMM_OK : HXCOMM_REFUSED;
}

long ResDisconnect::Serialize(unsigned char* buf, long capacity) {
    if (!hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(status_);
    return GetSize();
}

const unsigned char* ResDisconnect::Deserialize(const unsigned char* pos,
                                                const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    status_ = r.U16();
    return r.Cursor();
}
