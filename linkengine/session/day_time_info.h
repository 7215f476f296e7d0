// A date and time as it travels inside messages: 7 bytes, year low byte first.
#pragma once

#include <cstdint>
#include <ctime>

#include "linkengine/session/byte_order.h"
#include "linkengine/session/message.h"

class DayTimeInfo : public MTransable {
  public:
    static constexpr long kSize = 7;

    long GetSize() const override { return kSize; }
    // Checks the capacity like every other byte form: too small writes nothing, gives 0.
    long Serialize(unsigned char* buf, long capacity) override;
    const unsigned char* Deserialize(const unsigned char* pos, const unsigned char* end) override;

    // Takes the PC's local time now (day of week and milliseconds are dropped).
    void Fill();
    void Fill(const std::tm& t);

    void Write(hxr::ByteWriter& w) const;
    void Read(hxr::ByteReader& r);

    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
};
