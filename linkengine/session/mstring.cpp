#include "linkengine/session/mstring.h"

#include <cstring>

#include "linkengine/records/text_util.h"

long MString::GetSize() const {
    return static_cast<long>(hxr::TextLength(text_)) + 5;
}

long MString::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!buf || capacity < size) return 0;
    hxr::ByteWriter w(buf);
    Write(w);
    return size;
}

const unsigned char* MString::Deserialize(const unsigned char* pos, const unsigned char* end) {
    if (!pos || end < pos) {
        Set(nullptr);
        return pos;
    }
    hxr::ByteReader r(pos, static_cast<size_t>(end - pos));
    Read(r);
    return r.Cursor();
}

void MString::Set(const char* text) {
    hxr::CopyText(text_, text);
    text_[kCapacity - 1] = '\0';
    length_ = static_cast<int32_t>(hxr::TextLength(text_));
}

void MString::Write(hxr::ByteWriter& w) const {
    const auto n = static_cast<int32_t>(hxr::TextLength(text_));
    w.I32(n);
    w.Bytes(text_, static_cast<size_t>(n));
    w.U8(0);
}

void MString::Read(hxr::ByteReader& r) {
    Set(nullptr);
    if (!r.Has(4)) return;
    const auto n = static_cast<int32_t>(hxr::GetU32(r.Cursor()));
    // A bad or truncated text consumes nothing: the length bytes stay for the next field.
    if (n < 0 || n > kMaxLength || !r.Has(4 + static_cast<size_t>(n) + 1)) return;
    r.Skip(4);
    r.Bytes(text_, static_cast<size_t>(n));
    r.Skip(1);  // the sender's NUL; ours is forced below
    text_[n] = '\0';
    length_ = static_cast<int32_t>(hxr::TextLength(text_));
}

void SetMString(MString& str, const char* text) {
    str.Set(text);
}
