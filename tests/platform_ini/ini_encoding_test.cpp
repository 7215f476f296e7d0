// How file bytes become text: a byte-order mark decides, then valid UTF-8, then the wire code
// page; the text is always UTF-8.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/codepage.h"
#include "platform/ini_profile.h"

using plat::ini::DecodeFileBytes;
using plat::ini::IsUtf8;

namespace {

// UTF-16LE bytes of ASCII text.
std::string Utf16Le(std::string_view ascii) {
    std::string out;
    for (char c : ascii) out.append(1, c).append(1, '\0');
    return out;
}

TEST(IniEncoding, EachFileFormDecodesToUtf8) {
    using namespace std::string_literals;
    const struct {
        const char* form;
        std::string raw;
        std::string text;
    } cases[] = {
        {"ASCII", "[A]\r\nk=v\r\n", "[A]\r\nk=v\r\n"},
        {"UTF-8", "k=\xe6\x97\xa5\xe6\x9c\xac", "k=\xe6\x97\xa5\xe6\x9c\xac"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFk=\xe6\x97\xa5", "k=\xe6\x97\xa5"},
        {"UTF-8 mark, bad bytes", "\xEF\xBB\xBFk=\xff\x93\xfa", "k=???"},
        {"UTF-16LE with its mark", "\xFF\xFE"s + Utf16Le("[A]\r\nk=") + "\xe5\x65\x2c\x67"s,
         "[A]\r\nk=\xe6\x97\xa5\xe6\x9c\xac"},
        {"UTF-16LE cut short", "\xFF\xFE"s + Utf16Le("k=v") + "A", "k=v?"},
        {"UTF-16LE lone surrogate", "\xFF\xFE"s + Utf16Le("k=") + "\x00\xD8"s + Utf16Le("x"),
         "k=?x"},
        {"CP932", "k=\x93\xfa\x96\x7b", "k=\xe6\x97\xa5\xe6\x9c\xac"},
        {"CP932 with 0x5C as second byte", "k=\x95\x5c\\", "k=\xe8\xa1\xa8\\"},
        {"CP932 half-width kana", "k=\xb1", "k=\xef\xbd\xb1"},
        {"not CP932 either", "k=\x80\xff", "k=??"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeFileBytes(c.raw), c.text) << c.form;
}

TEST(IniEncoding, LegacyFilesUseTheWireCodePage) {
    plat::cp::SetWireCp("936");
    const std::string gbk = DecodeFileBytes("k=\xd6\xd0");
    plat::cp::SetWireCp("");
    EXPECT_EQ(gbk, "k=\xe4\xb8\xad");
    EXPECT_EQ(DecodeFileBytes("k=\xd6\xd0"), "k=\xef\xbe\x96\xef\xbe\x90");  // CP932 kana
}

TEST(IniEncoding, Utf8Validity) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"plain", true},
        {"\xc3\xa9", true},
        {"\xf0\x9f\x98\x80", true},
        {"\xef\xbf\xbf", true},
        {"\xc0\x80", false},          // overlong
        {"\xe0\x80\xaf", false},      // overlong
        {"\xed\xa0\x80", false},      // surrogate
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xe6\x97", false},          // cut short
        {"\x80", false},
        {"\xfe", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(IniEncoding, AnyBytesDecodeToValidUtf8) {
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        std::string raw(rng() % 64, '\0');
        for (char& c : raw) c = static_cast<char>(rng());
        if (round % 3 == 1) raw.insert(0, "\xFF\xFE");
        if (round % 3 == 2) raw.insert(0, "\xEF\xBB\xBF");
        EXPECT_TRUE(IsUtf8(DecodeFileBytes(raw)));
    }
}

}  // namespace
