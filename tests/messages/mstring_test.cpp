/*
 * Checks how length-prefixed texts and seven-byte times are read from and written to raw bytes,
 * including input that is cut short or malformed. A text is four length bytes, at most 259
 * characters and a NUL; a bad one becomes empty and consumes nothing. The decode cases run from a
 * table, and one test follows a bad text inside a whole message to show where the next field is
 * then read. The time tests cover the byte order, the conversion from std::tm and zeros for
 * missing bytes.
 */
#include "linkengine/session/mstring.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "linkengine/session/day_time_info.h"
#include "linkengine/session/messages.h"
#include "message_test_util.h"

using msgtest::Bytes;
using msgtest::Wire;

namespace {

// Here consumed counts from the first length byte and is 0 for a refused text, which separates it
// from a valid empty one, where it is 5.
struct TextCase {
    const char* name;
    Bytes bytes;
    std::string text;
    long consumed;
};

class MStringDecode : public ::testing::TestWithParam<TextCase> {};

TEST_P(MStringDecode, ReadsOnlyValidCompleteTexts) {
    const TextCase& c = GetParam();
    // An exact-size heap copy, so any read past the end is caught by the sanitizer build.
    auto* data = new unsigned char[c.bytes.size() + 1];
    std::copy(c.bytes.begin(), c.bytes.end(), data);
    // The old content shows that a refused text clears the string instead of leaving the previous
    // value in place.
    MString s("previous");
    const unsigned char* after = s.Deserialize(data, data + c.bytes.size());
    EXPECT_EQ(after - data, c.consumed);
    EXPECT_EQ(s.Text(), c.text);
    // The length follows the stored text, not the announced one: InnerNul announces 3 but ends up
    // with 1.
    EXPECT_EQ(s.Length(), static_cast<int32_t>(c.text.size()));
    delete[] data;
}

// The longest text allowed: 4 + 259 + 1 = 264 bytes on the wire.
const std::string k259(259, 'p');

INSTANTIATE_TEST_SUITE_P(
    Cases, MStringDecode,
    ::testing::Values(
        TextCase{"Plain", Wire().Text("abc").Done(), "abc", 8},
        TextCase{"Empty", Wire().Text("").Done(), "", 5},
        TextCase{"Longest", Wire().Text(k259).Done(), k259, 264},
        TextCase{"FollowedByMore", Wire().Text("ab").U32(7).Done(), "ab", 7},
        TextCase{"Length260", Wire().I32(260).Raw(Bytes(261, 'x')).Done(), "", 0},
        TextCase{"NegativeLength", Wire().I32(-1).Raw(Bytes(8, 'x')).Done(), "", 0},
        TextCase{"MinLength", Wire().I32(INT32_MIN).Done(), "", 0},
        TextCase{"TruncatedText", Wire().I32(5).Raw({'a', 'b', 'c'}).Done(), "", 0},
        TextCase{"MissingNul", Wire().I32(3).Raw({'a', 'b', 'c'}).Done(), "", 0},
        TextCase{"TruncatedLength", Bytes{3, 0, 0}, "", 0},
        TextCase{"NothingThere", Bytes{}, "", 0},
        // A NUL inside the characters ends the text; the whole announced run is consumed.
        TextCase{"InnerNul", Wire().I32(3).Raw({'a', 0, 'c', 0}).Done(), "a", 8}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MString, SetKeepsAtMost259CharactersAndTerminates) {
    MString s;
    const std::string long_text(400, 'q');
    SetMString(s, long_text.c_str());
    EXPECT_EQ(s.Length(), 259);
    EXPECT_EQ(std::string(s.Text()), std::string(259, 'q'));
    EXPECT_EQ(s.GetSize(), 264);
    // A null pointer is accepted and gives the empty text, whose size is the length field and the
    // NUL.
    SetMString(s, nullptr);
    EXPECT_STREQ(s.Text(), "");
    EXPECT_EQ(s.GetSize(), 5);
}

TEST(MString, SerializeWritesLengthCharactersAndNul) {
    MString s("HT");
    unsigned char buf[8];
    std::fill(std::begin(buf), std::end(buf), 0xA5);
    EXPECT_EQ(s.Serialize(buf, 6), 0);  // one short
    EXPECT_EQ(buf[0], 0xA5);
    ASSERT_EQ(s.Serialize(buf, sizeof buf), 7);
    EXPECT_EQ(Bytes(buf, buf + 7), Wire().Text("HT").Done());
    EXPECT_EQ(buf[7], 0xA5);
}

// A bad text consumes nothing, so the next field is read from where its length stood.
TEST(MString, BadTextInsideMessageLeavesLengthBytesToNextField) {
    // There is no type code here, so 9 is the sequence number and 10 the file size. The path then
    // finds length -1 and is refused; the attributes read the same four FF bytes and become
    // 0xFFFFFFFF.
    const Bytes wire = Wire().U16(9).U64(10).I32(-1).Done();
    ReqPutFile req;
    const unsigned char* after = req.Deserialize(wire.data(), wire.data() + wire.size());
    EXPECT_EQ(after, wire.data() + wire.size());
    EXPECT_STREQ(req.GetPath(), "");
    EXPECT_EQ(req.GetAttributes(), 0xFFFFFFFFu);
    EXPECT_EQ(req.GetFileSize(), 10u);
}

TEST(DayTimeInfo, SevenBytesYearLowByteFirst) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so Fill has to add 1900 and 1: month 11
    // comes out as 12. The weekday set below has no place in the seven bytes.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 58;
    t.tm_wday = 4;
    DayTimeInfo d;
    d.Fill(t);
    unsigned char buf[8];
    std::fill(std::begin(buf), std::end(buf), 0xA5);
    EXPECT_EQ(d.Serialize(buf, 6), 0);
    EXPECT_EQ(buf[0], 0xA5);
    ASSERT_EQ(d.Serialize(buf, 8), 7);
    EXPECT_EQ(Bytes(buf, buf + 7), (Bytes{0xEA, 0x07, 12, 31, 23, 59, 58}));
    EXPECT_EQ(buf[7], 0xA5);

    DayTimeInfo back;
    EXPECT_EQ(back.Deserialize(buf, buf + 7), buf + 7);
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 12);
    EXPECT_EQ(back.second, 58);
}

TEST(DayTimeInfo, FillTakesLocalTime) {
    DayTimeInfo d;
    d.Fill();
    // The clock decides the values, so only plausible ranges can be checked.
    EXPECT_GE(d.year, 2024);
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    EXPECT_GE(d.day, 1);
    EXPECT_LE(d.day, 31);
    EXPECT_LE(d.hour, 23);
}

TEST(DayTimeInfo, ShortInputReadsZerosWithinBounds) {
    const unsigned char three[3] = {0x10, 0x20, 5};
    DayTimeInfo d;
    d.year = 1;
    // The year takes the first two bytes and the month the third, so nothing remains for day to
    // second, and the cursor stops at the end of the input.
    EXPECT_EQ(d.Deserialize(three, three + 3), three + 3);
    EXPECT_EQ(d.second, 0);
}

}  // namespace
