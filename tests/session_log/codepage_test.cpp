/*
 * Checks conversion between code pages and to and from UTF-16, lead-byte detection, and how the
 * local and wire code pages are chosen. A conversion gives no result for an unknown code page;
 * otherwise it carries the text and a lossy flag, set once something became a question mark. The
 * wire setting outlives the call that makes it, so the test that changes it clears it first and
 * last.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include "tests/session_log/test_env.h"

namespace {

using plat::cp::Convert;

// The lossy test reuses this with wire as the expected output, which cannot be turned back into
// utf8.
struct RoundTrip {
    const char* cp;
    const char* utf8;
    const char* wire;
};

TEST(CodePage, WireTextsRoundTrip) {
    const RoundTrip cases[] = {
        {"CP932", "表", "\x95\x5C"},  // trail byte 0x5C, the backslash
        {"CP932", "ソフト\\表.txt", "\x83\x5C\x83\x74\x83\x67\\\x95\x5C.txt"},
        {"CP932", "ｼｽﾃﾑ", "\xBC\xBD\xC3\xD1"},  // half-width katakana: one byte each
        {"932", "abc", "abc"},
        {"CP936", "中文", "\xD6\xD0\xCE\xC4"},
    };
    for (const auto& c : cases) {
        auto wire = Convert("UTF-8", c.cp, c.utf8);
        ASSERT_TRUE(wire) << c.cp;
        EXPECT_EQ(wire->text, c.wire) << c.utf8;
        EXPECT_FALSE(wire->lossy) << c.utf8;
        // The way back starts from the bytes just produced, not from the table.
        auto back = Convert(c.cp, "UTF-8", wire->text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->text, c.utf8);
        EXPECT_FALSE(back->lossy);
    }
}

TEST(CodePage, WhatCannotBeConvertedBecomesAQuestionMark) {
    const RoundTrip cases[] = {
        {"CP932", "a\xF0\x9F\x98\x80z", "a?z"},  // an emoji has no CP932 form
        {"CP932", "한", "?"},
        {"CP932", "x\xFFy", "x?y"},  // not UTF-8 at all
        {"CP932", "\xE8\xA1", "?"},  // a UTF-8 sequence cut off
    };
    // A bad character costs one mark, not one per byte: the four-byte emoji and the cut two-byte
    // sequence each give a single question mark.
    for (const auto& c : cases) {
        auto r = Convert("UTF-8", c.cp, c.utf8);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, c.wire) << c.utf8;
        EXPECT_TRUE(r->lossy) << c.utf8;
    }
    auto cut = Convert("CP932", "UTF-8", "ab\x95");  // a lead byte without its trail byte
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text, "ab?");
    EXPECT_TRUE(cut->lossy);
    EXPECT_FALSE(Convert("UTF-8", "NO-SUCH-CODE-PAGE", "x"));
}

TEST(CodePage, Utf16BothWays) {
    auto wide = plat::cp::ToUtf16("CP932", "A\x95\x5C");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->text, u"A表");
    auto narrow = plat::cp::FromUtf16("CP932", u"表");
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->text, "\x95\x5C");
    // A high surrogate with no partner becomes one question mark, and the A after it is kept.
    const char16_t lone[] = {0xD800, u'A', 0};
    auto bad = plat::cp::FromUtf16("UTF-8", lone);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->text, "?A");
    EXPECT_TRUE(bad->lossy);
    auto pair = plat::cp::ToUtf16("UTF-8", "\xF0\x9F\x98\x80");
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->text, (std::u16string{0xD83D, 0xDE00}));
}

TEST(CodePage, LeadBytes) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        auto u = static_cast<unsigned char>(b);
        bool sjis = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(plat::cp::IsLeadByte("CP932", u), sjis) << b;
        EXPECT_EQ(plat::cp::IsLeadByte("936", u), b >= 0x81 && b <= 0xFE) << b;
        EXPECT_FALSE(plat::cp::IsLeadByte("UTF-8", u)) << b;
    }
    // Skipping trail bytes finds the one real separator in "ソ\表".
    std::string wire = Convert("UTF-8", "CP932", "ソ\\表")->text;
    std::vector<size_t> separators;
    // The bytes are 83 5C 5C 95 5C. The lead bytes at 0 and 3 make the loop step over 1 and 4,
    // which leaves index 2; a plain search would report 1, 2 and 4.
    for (size_t i = 0; i < wire.size(); ++i) {
        if (plat::cp::IsLeadByte("CP932", static_cast<unsigned char>(wire[i]))) {
            ++i;
        } else if (wire[i] == '\\') {
            separators.push_back(i);
        }
    }
    EXPECT_EQ(separators, std::vector<size_t>{2});
}

TEST(CodePage, LocalAndWireCodePagesFollowTheEnvironmentAndTheSetting) {
    ScopedEnv env;
    env.Set("HXR_ACP", nullptr);
    env.Set("HXR_WIRE_CP", nullptr);
    plat::cp::SetWireCp("");
    EXPECT_EQ(plat::cp::LocalCp(), "UTF-8");
    EXPECT_EQ(plat::cp::WireCp(), "CP932");
    EXPECT_EQ(plat::cp::LocalToWire("表")->text, "\x95\x5C");
    env.Set("HXR_WIRE_CP", "936");
    EXPECT_EQ(plat::cp::WireCp(), "CP936");
    plat::cp::SetWireCp("cp949");
    EXPECT_EQ(plat::cp::WireCp(), "CP949");
    // An empty setting hands the choice back to HXR_WIRE_CP, which is still 936 here.
    plat::cp::SetWireCp("");
    EXPECT_EQ(plat::cp::WireCp(), "CP936");
    env.Set("HXR_ACP", "932");
    env.Set("HXR_WIRE_CP", "utf8");
    EXPECT_EQ(plat::cp::LocalCp(), "CP932");
    EXPECT_EQ(plat::cp::LocalToWire("\x95\x5C")->text, "表");
    EXPECT_EQ(plat::cp::WireToLocal("表")->text, "\x95\x5C");
}

}  // namespace
