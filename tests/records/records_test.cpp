/*
 * Pins record sizes, result names, byte order and text copying to literal values, so a change in
 * layout or numbering shows up here.
 */
#include "linkengine/session/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "linkengine/records/text_util.h"

extern "C" int hxcomm_c_header_check(void);

// The C function returns the size of HXCOMM_HTInfo plus HXCOMM_OK, so changed padding or fields
// would move the 86.
TEST(Records, PublicHeaderCompilesAsC) {
    EXPECT_EQ(hxcomm_c_header_check(), 86);
}

// The range holds 17 numbers; leaving out -307 gives 16.
TEST(Records, ResultCodesAreDistinctAndNamed) {
    std::set<HXCOMM_RESULT> seen;
    for (HXCOMM_RESULT r = -319; r <= -303; ++r) {
        if (r == -307) {
            EXPECT_EQ(HxcommResultName(r), nullptr) << "-307 is not a result";
            continue;
        }
        ASSERT_NE(HxcommResultName(r), nullptr) << r;
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_STREQ(HxcommResultName(HXCOMM_OK), "HXCOMM_OK");
    EXPECT_STREQ(HxcommResultName(-309), "HXCOMM_FILENOTFOUND");
    EXPECT_EQ(HxcommResultName(HXCOMM_PENDING), nullptr);
}

// 2026 is 0x07EA, so byte 276 holds 0xEA and byte 277 holds 0x07.
TEST(Records, FileInfoIsLittleEndianOnTheWire) {
    HXCOMM_FileInfo fi{};
    fi.attribute = 2;
    fi.filesize = 0x0102030405060708ull;
    fi.year = 2026;
    unsigned char raw[sizeof fi];
    std::memcpy(raw, &fi, sizeof fi);
    EXPECT_EQ(raw[0], 2);
    EXPECT_EQ(raw[8], 0x08);  // low half first
    EXPECT_EQ(raw[15], 0x01);
    EXPECT_EQ(raw[276], 2026 & 0xFF);
    EXPECT_EQ(raw[277], 2026 >> 8);
}

// Eight bytes hold seven characters and the NUL; a null source empties the text.
TEST(Records, TextCopiesStayInsideTheArray) {
    char name[8];
    std::memset(name, 'x', sizeof name);
    hxr::CopyText(name, "a-very-long-name");
    EXPECT_STREQ(name, "a-very-");
    hxr::CopyText(name, nullptr);
    EXPECT_STREQ(name, "");
}
