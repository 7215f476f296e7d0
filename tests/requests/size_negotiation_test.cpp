// The size agreement of a connect as arithmetic, including the sizes that must be refused.
#include "linkengine/session/size_negotiation.h"

#include <gtest/gtest.h>

namespace {

using hxr::AgreeAsClient;
using hxr::AgreeAsServer;

struct ServerRow {
    uint16_t field, year;
    uint32_t session_max;
    uint8_t baud;
    bool ok;
    uint16_t version, size, answer;
};

TEST(SizeAgreement, Server) {
    const ServerRow rows[] = {
        {0xFF56, 2024, 16384, 5, true, 0x200, 2048, 0xFF53},     // slow link: at most 2048
        {0xFF56, 2024, 16384, 6, true, 0x200, 16384, 0xFF66},    // faster link: the whole code
        {0xFF56, 2024, 2048, 15, true, 0x200, 2048, 0xFFF3},     // the link's own limit
        {0xFF0F, 2024, 65535, 15, true, 0x200, 16384, 0xFFF6},   // beyond the buffer: clamped
        {0xFF08, 2024, 16384, 15, true, 0x200, 16384, 0xFFF6},   // 64 KiB code: clamped
        {0x1234, 0xFF52, 16384, 15, true, 0x200, 1024, 0xFFF2},  // code in the year wins
        {0xFF56, 0xFF50, 16384, 15, true, 0x200, 256, 0xFFF0},   // ... also over a code
        {4096, 2024, 16384, 15, true, 0x100, 2048, 2048},
        {300, 2024, 16384, 15, true, 0x100, 300, 300},
        {1000, 2024, 600, 15, true, 0x100, 600, 600},  // the session's limit
        {0, 2024, 16384, 15, false, 0x100, 0, 0},
        {17, 2024, 16384, 15, false, 0x100, 17, 17},
        {18, 2024, 16384, 15, true, 0x100, 18, 18},
        {0xFF56, 2024, 100, 15, false, 0x200, 0, 0xFFF0},  // no code names 100 bytes
    };
    for (const ServerRow& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.field << " " << r.year << std::dec << " "
                                        << r.session_max << " baud " << int(r.baud));
        const hxr::SizeAgreement a = AgreeAsServer(r.field, r.year, r.session_max, r.baud, 18);
        EXPECT_EQ(a.ok, r.ok);
        EXPECT_EQ(a.version, r.version);
        if (r.ok) {
            EXPECT_EQ(a.size, r.size);
            EXPECT_EQ(a.answer, r.answer);
        }
    }
}

struct ClientRow {
    uint16_t answer;
    uint32_t asked;
    bool ok;
    uint16_t version, size;
};

TEST(SizeAgreement, Client) {
    const ClientRow rows[] = {
        {0xFF53, 16384, true, 0x200, 2048},
        {0xFF50, 16384, true, 0x200, 256},
        {0xFF0F, 16384, true, 0x200, 16384},  // 2^23 clamped, not wrapped to 0
        {0xFF57, 16384, true, 0x200, 16384},  // 32768 clamped
        {1024, 2048, true, 0x100, 1024},
        {4096, 2048, true, 0x100, 2048},  // never more than was asked
        {0, 2048, false, 0x100, 0},
        {17, 2048, false, 0x100, 17},
        {18, 2048, true, 0x100, 18},
    };
    for (const ClientRow& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.answer);
        const hxr::SizeAgreement a = AgreeAsClient(r.answer, r.asked, 18);
        EXPECT_EQ(a.ok, r.ok);
        EXPECT_EQ(a.version, r.version);
        EXPECT_EQ(a.size, r.size);
    }
}

}  // namespace
