#include "linkengine/session/day_time_info.h"

long DayTimeInfo::Serialize(unsigned char* buf, long capacity) {
    if (!buf || capacity < kSize) return 0;
    hxr::ByteWriter w(buf);
    Write(w);
    return kSize;
}

const unsigned char* DayTimeInfo::Deserialize(const unsigned char* pos, const unsigned char* end) {
    if (!pos || end < pos) return pos;
    hxr::ByteReader r(pos, static_cast<size_t>(end - pos));
    Read(r);
    return r.Cursor();
}

void DayTimeInfo::Fill() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    Fill(t);
}

void DayTimeInfo::Fill(const std::tm& t) {
    year = static_cast<uint16_t>(t.tm_year + 1900);
    month = static_cast<uint8_t>(t.tm_mon + 1);
    day = static_cast<uint8_t>(t.tm_mday);
    hour = static_cast<uint8_t>(t.tm_hour);
    minute = static_cast<uint8_t>(t.tm_min);
    second = static_cast<uint8_t>(t.tm_sec);
}

void DayTimeInfo::Write(hxr::ByteWriter& w) const {
    w.U16(year);
    w.U8(month);
    w.U8(day);
    w.U8(hour);
    w.U8(minute);
    w.U8(second);
}

void DayTimeInfo::Read(hxr::ByteReader& r) {
    year = r.U16();
    month = r.U8();
    day = r.U8();
    hour = r.U8();
    minute = r.U8();
    second = r.U8();
}
