// The terminal-name look-up against a real responder on 127.0.0.1, and the placeholder
// addresses of named wireless destinations.
#include <gtest/gtest.h>

#include <atomic>

#include "name_responder.h"
#include "transfer/core/terminal_name_query.h"
#include "transfer/core/wireless_placeholder.h"

namespace hxr::transfer::testing {
namespace {

// Checks the terminal-name look-up at three levels: the request bytes, the parsing of an answer,
// and whole queries sent to a NameResponder thread on the loopback address. The responder has to
// exist before the query, because its port is handed to TerminalNameQuery, and it serves one
// request unless told otherwise. The last part checks the placeholder addresses: how the counters
// step, which texts are recognised, and that successive calls differ.
TEST(NameRequestTest, ByteForByte) {
    // The address argument 0x01020304 must not appear: a request by name carries zeros in bytes 12
    // to 15. The length in byte 7 is the name's 7 plus 12, which makes 19, and the whole is 20 + 7
    // = 27 bytes.
    const std::vector<uint8_t> expected = {'M', 'L', 'S', 'C', 0,   0,   0,   19,  0,
                                           30,  0,   0,   0,   0,   0,   0,   0,   0,
                                           0,   7,   'H', 'T', '-', '0', '0', '0', '1'};
    EXPECT_EQ(BuildNameRequest(kQueryByName, "HT-0001", 0x01020304), expected);
    // By address it is the reverse: 0x0A000007 goes out as 10, 0, 0, 7, highest byte first, with a
    // name length of 0.
    const std::vector<uint8_t> by_address = {'M', 'L', 'S', 'C', 0, 0, 0, 12, 0, 20,
                                             0,   0,   10,  0,   0, 7, 0, 0,  0, 0};
    EXPECT_EQ(BuildNameRequest(kQueryByAddress, "", 0x0A000007), by_address);
    // Names are cut to 63 bytes.
    const std::vector<uint8_t> long_name = BuildNameRequest(kQueryByName, std::string(80, 'x'), 0);
    EXPECT_EQ(long_name.size(), 20u + 63u);
    EXPECT_EQ(long_name[7], 63 + 12);
    EXPECT_EQ(long_name[19], 63);
}

TEST(NameQueryTest, SendsTheRequestToTheGivenPort) {
    NameResponder responder({{Answer("10.1.2.3", "HT-0001")}});
    const NameQueryResult r = TerminalNameQuery(responder.port()).ByName("HT-0001", 1, 10000);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.address, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(r.name, QStringLiteral("HT-0001"));
    // The responder stores a request before it sends the answers, so after a found result the
    // request is there to read.
    ASSERT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(responder.Requests()[0], BuildNameRequest(kQueryByName, "HT-0001", 0));
}

// The what field only labels the row; the test does not read it. The address is compared only when
// found is true.
struct AnswerRow {
    const char* what;
    const char* requested;
    std::vector<Datagram> answers;
    bool found;
    const char* address;
};

class AnswerRuleTest : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(AnswerRuleTest, WhichAnswersCount) {
    const AnswerRow& row = GetParam();
    NameResponder responder(row.answers);
    // A found answer ends the wait at once; the others cost the (short) wait.
    const int wait = row.found ? 10000 : 300;
    const NameQueryResult r = TerminalNameQuery(responder.port()).ByName(row.requested, 1, wait);
    EXPECT_EQ(r.found, row.found);
    if (row.found) {
        EXPECT_EQ(r.address, QString::fromLatin1(row.address));
    }
}

std::vector<uint8_t> Garbage() {
    std::vector<uint8_t> g(84);
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<uint8_t>(i * 37 + 11);
    return g;
}

std::vector<uint8_t> OddHeader() {
    std::vector<uint8_t> a = Answer("10.9.9.9", "HT-0001");
    // Only the 12 header bytes change; address, flag and name stay valid, so the row shows that
    // the header is not compared.
    std::memcpy(a.data(), "XXXXXXXXXXXX", 12);
    return a;
}

// The rows keep only the pointer from k63.c_str(), so the string must live as long as the tests. A
// name of 64 leaves no room for the NUL in an 84-byte answer.
const std::string k63(63, 'A');
const std::string k64(64, 'A');

// A name has to match exactly, case included, and come from the port that was asked. The 19-byte
// answer is one short of the 20 bytes that precede a name. In the row of 64 bytes without NUL the
// first 63 equal the requested name, yet the longer name is refused. The cut row has 20 + 5 = 25
// bytes, so only HT-00 arrives. A refused answer leaves the query waiting, so a good one behind it
// still wins.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerRuleTest,
    ::testing::Values(
        AnswerRow{"exact", "HT-0001", {{Answer("10.1.2.3", "HT-0001")}}, true, "10.1.2.3"},
        AnswerRow{"longer answer name", "HT-0001", {{Answer("10.1.2.3", "HT-0001X")}}, false, ""},
        AnswerRow{"shorter answer name", "HT-0001X", {{Answer("10.1.2.3", "HT-0001")}}, false, ""},
        AnswerRow{"case differs", "HT-0001", {{Answer("10.1.2.3", "ht-0001")}}, false, ""},
        AnswerRow{"stranger's port", "HT-0001", {{Answer("10.1.2.3", "HT-0001"), true}}, false, ""},
        AnswerRow{"stranger first, then the responder",
                  "HT-0001",
                  {{Answer("10.6.6.6", "HT-0001"), true}, {Answer("10.1.2.3", "HT-0001")}},
                  true,
                  "10.1.2.3"},
        AnswerRow{"19 bytes", "HT-0001", {{Answer("10.1.2.3", "", 19)}}, false, ""},
        AnswerRow{"no name follows", "HT-0001", {{Answer("10.1.2.3", "")}}, false, ""},
        AnswerRow{"0.0.0.0", "HT-0001", {{Answer("0.0.0.0", "HT-0001")}}, false, ""},
        AnswerRow{
            "255.255.255.255", "HT-0001", {{Answer("255.255.255.255", "HT-0001")}}, false, ""},
        AnswerRow{"placeholder", "HT-0001", {{Answer("240.7.1.1", "HT-0001")}}, false, ""},
        AnswerRow{"garbage", "HT-0001", {{Garbage()}}, false, ""},
        AnswerRow{"bad answers do not end the attempt",
                  "HT-0001",
                  {{Garbage()}, {Answer("0.0.0.0", "HT-0001")}, {Answer("10.1.2.3", "HT-0001")}},
                  true,
                  "10.1.2.3"},
        AnswerRow{"header bytes unchecked", "HT-0001", {{OddHeader()}}, true, "10.9.9.9"},
        AnswerRow{"63-byte name", k63.c_str(), {{Answer("10.1.2.3", k63)}}, true, "10.1.2.3"},
        AnswerRow{
            "64 bytes without NUL", k63.c_str(), {{Answer("10.1.2.3", k64, 84, false)}}, false, ""},
        AnswerRow{"name cut by the datagram's end",
                  "HT-0001",
                  {{Answer("10.1.2.3", "HT-00", 25, false)}},
                  false,
                  ""}));

TEST(NameAnswerParseTest, ReadsOnlyItsOwnBytesAndCapsTheName) {
    // A 64-byte name without NUL in a full 84-byte answer: at most 63 bytes are taken.
    const std::vector<uint8_t> a = Answer("10.1.2.3", k64, 84, false);
    const NameQueryResult r = ParseNameAnswer(a.data(), a.size(), kQueryByAddress, "", 0x0A010203);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.name.size(), 63);
    EXPECT_FALSE(ParseNameAnswer(a.data(), 19, kQueryByAddress, "", 0x0A010203).found);
    EXPECT_FALSE(ParseNameAnswer(nullptr, 84, kQueryByAddress, "", 0x0A010203).found);
}

TEST(NameQueryTest, ByAddress) {
    // Both datagrams answer the same single request; the first has another address and no name,
    // and must be passed over.
    NameResponder responder({{Answer("10.1.2.9", "")}, {Answer("10.1.2.3", "HT-7")}});
    const NameQueryResult r = TerminalNameQuery(responder.port()).ByAddress("10.1.2.3", 1, 10000);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.name, QStringLiteral("HT-7"));
    EXPECT_FALSE(TerminalNameQuery(responder.port()).ByAddress("not an address", 1, 100).found);
}

TEST(NameQueryTest, SilentResponder_CostsOnlyTheAttempts) {
    NameResponder responder({}, 3);
    const NameQueryResult r = TerminalNameQuery(responder.port()).ByName("HT-0001", 3, 100);
    EXPECT_FALSE(r.found);
    // Each attempt sends the request anew, hence three.
    EXPECT_EQ(responder.Requests().size(), 3u);
}

TEST(NameQueryTest, NoResponder_Fails) {
    EXPECT_FALSE(TerminalNameQuery(ClosedUdpPort()).ByName("HT-0001", 3, 200).found);
}

struct PlaceholderRow {
    int pid;
    int third;
    int fourth;
    const char* text;
    int third_after;
    int fourth_after;
};

class PlaceholderTest : public ::testing::TestWithParam<PlaceholderRow> {};

TEST_P(PlaceholderTest, Counters) {
    const PlaceholderRow& row = GetParam();
    int third = row.third;
    int fourth = row.fourth;
    EXPECT_EQ(NextWirelessPlaceholder(row.pid, third, fourth), QString::fromLatin1(row.text));
    EXPECT_EQ(third, row.third_after);
    EXPECT_EQ(fourth, row.fourth_after);
    EXPECT_TRUE(IsWirelessPlaceholder(QString::fromLatin1(row.text)));
}

// 300 gives 45 and 255 gives 0, the pid modulo 255. The fourth number runs from 1 to 254; past 254
// it returns to 1 and the third goes up by one, from 254 back to 0. Counters at 0 and 0 are the
// fresh state and start at 1.1, but a third of 0 with the fourth at 9 just goes on to 0.10.
INSTANTIATE_TEST_SUITE_P(Table, PlaceholderTest,
                         ::testing::Values(PlaceholderRow{100, 0, 0, "240.100.1.1", 1, 1},
                                           PlaceholderRow{100, 1, 1, "240.100.1.2", 1, 2},
                                           PlaceholderRow{100, 1, 253, "240.100.1.254", 1, 254},
                                           PlaceholderRow{100, 1, 254, "240.100.2.1", 2, 1},
                                           PlaceholderRow{100, 254, 254, "240.100.0.1", 0, 1},
                                           PlaceholderRow{300, 5, 7, "240.45.5.8", 5, 8},
                                           PlaceholderRow{255, 0, 9, "240.0.0.10", 0, 10}));

struct IsPlaceholderRow {
    const char* text;
    bool placeholder;
};

class IsPlaceholderTest : public ::testing::TestWithParam<IsPlaceholderRow> {};

TEST_P(IsPlaceholderTest, Recognised) {
    EXPECT_EQ(IsWirelessPlaceholder(QString::fromLatin1(GetParam().text)), GetParam().placeholder);
}

// The same ranges as in the counter table: 240 first, then twice 0 to 254, then 1 to 254, in
// exactly four parts and without leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, IsPlaceholderTest,
    ::testing::Values(IsPlaceholderRow{"240.0.0.1", true},
                      IsPlaceholderRow{"240.254.254.254", true},
                      IsPlaceholderRow{"240.255.0.1", false},
                      IsPlaceholderRow{"240.0.255.1", false}, IsPlaceholderRow{"240.0.0.0", false},
                      IsPlaceholderRow{"240.0.0.255", false}, IsPlaceholderRow{"241.0.0.1", false},
                      IsPlaceholderRow{"10.0.0.1", false}, IsPlaceholderRow{"240.0.0", false},
                      IsPlaceholderRow{"240.0.0.1.5", false}, IsPlaceholderRow{"240.00.0.1", false},
                      IsPlaceholderRow{"", false}, IsPlaceholderRow{"240.a.0.1", false}));

TEST(PlaceholderTest, ProcessCountersGiveDistinctAddresses) {
    // The overload without arguments keeps its state between calls, so the texts depend on the
    // process and on earlier calls; only difference and form are checked.
    const QString a = NextWirelessPlaceholder();
    const QString b = NextWirelessPlaceholder();
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsWirelessPlaceholder(a));
    EXPECT_TRUE(IsWirelessPlaceholder(b));
}

}  // namespace
}  // namespace hxr::transfer::testing
