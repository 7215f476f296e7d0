// The helpers the tools share: port aliases, arguments, batch lines, connect-packet naming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/common/batch_file.h"
#include "tools/common/port_alias.h"
#include "tools/common/result_text.h"
#include "tools/common/tool_options.h"

using namespace hxtools;

namespace {

// The role changes the result only for the tcp forms: a caller gets _HXSOCK, a waiting side
// _HXSOCKSV. Names already in the _HX form pass unchanged, even _HXSOCKSV with the calling role.
TEST(PortAlias, FriendlyFormsPickTheKindOfTheRole) {
    struct Case {
        const char* text;
        LinkRole role;
        const char* expected;  // null: refused
    };
    const Case cases[] = {
        {"tcp:127.0.0.1:50000", LinkRole::kCall, "_HXSOCK127.0.0.1_50000"},
        {"tcp:127.0.0.1:50000", LinkRole::kWait, "_HXSOCKSV127.0.0.1_50000"},
        {"10.1.2.3:9004", LinkRole::kCall, "_HXSOCK10.1.2.3_9004"},
        {"tcp:50000", LinkRole::kCall, "_HXSOCK127.0.0.1_50000"},
        {"tcp:50000", LinkRole::kWait, "_HXSOCKSV0.0.0.0_50000"},
        {"TCP:localhost:7", LinkRole::kCall, "_HXSOCK127.0.0.1_7"},
        {"com:3", LinkRole::kCall, "_HXCOM3"},
        {"usb:12", LinkRole::kWait, "_HXUSB12"},
        {"_HXSOCKSV127.0.0.1_1", LinkRole::kCall, "_HXSOCKSV127.0.0.1_1"},
        {"_HXCOM4", LinkRole::kWait, "_HXCOM4"},
        {"_HXUSB2", LinkRole::kCall, "_HXUSB2"},
        {"usb:255", LinkRole::kCall, "_HXUSB255"},
        {"dev:", LinkRole::kWait, nullptr},
        {"com:0", LinkRole::kCall, nullptr},
        {"usb:256", LinkRole::kCall, nullptr},
        {"tcp:127.0.0.1:0", LinkRole::kCall, nullptr},
        {"tcp:127.0.0.1:65536", LinkRole::kCall, nullptr},
        {"tcp:127.0.0.1:", LinkRole::kCall, nullptr},
        {"tcp:localhost:80", LinkRole::kWait, "_HXSOCKSV127.0.0.1_80"},
        {"tcp:[::1]:80", LinkRole::kCall, nullptr},
        {"::1:80", LinkRole::kCall, nullptr},
        {"tcpp:127.0.0.1:80", LinkRole::kCall, nullptr},
        {"tcp:1.2.3:80", LinkRole::kCall, nullptr},
        {"com:", LinkRole::kCall, nullptr},
        {"com:x", LinkRole::kCall, nullptr},
        {"_HXNOPE", LinkRole::kCall, nullptr},
        {"serial", LinkRole::kCall, nullptr},
        {"", LinkRole::kCall, nullptr},
    };
    for (const Case& c : cases) {
        const PortChoice p = ResolvePort(c.text, c.role);
        // A refusal must also bring a text to show to the user.
        if (c.expected == nullptr) {
            EXPECT_FALSE(p.ok) << c.text;
            EXPECT_FALSE(p.error.empty()) << c.text;
        } else {
            EXPECT_TRUE(p.ok) << c.text << ": " << p.error;
            EXPECT_EQ(p.port_name, c.expected) << c.text;
        }
    }
    // A device path is kept, to be linked as COM<n> of a private port folder; the number is the
    // same for one device and differs between devices.
    const PortChoice null_dev = ResolvePort("/dev/null", LinkRole::kCall);
    // The name has to carry the same number as device_com, since the two together lead to the
    // linked device.
    EXPECT_EQ(null_dev.port_name, "_HXCOM" + std::to_string(null_dev.device_com));
    // Neither the dev: prefix nor the role may change the number of a device.
    EXPECT_EQ(ResolvePort("dev:/dev/null", LinkRole::kWait).device_com, null_dev.device_com);
    EXPECT_NE(ResolvePort("/dev/zero", LinkRole::kCall).device_com, null_dev.device_com);
    EXPECT_EQ(ResolvePort("/dev/pts/5", LinkRole::kCall).device, "/dev/pts/5");
    // The path after dev: is kept as written, with no /dev/ put before it.
    EXPECT_EQ(ResolvePort("dev:ttyS0", LinkRole::kCall).device, "ttyS0");
    // An empty device marks a port that is not a device path.
    EXPECT_EQ(ResolvePort("com:3", LinkRole::kCall).device, "");
}

// Each text is searched for inside the message, which may say more around it.
TEST(PortAlias, ErrorsSayWhatIsWrong) {
    const struct {
        const char* text;
        const char* in_error;
    } cases[] = {
        {"tcpp:127.0.0.1:5", "unknown port scheme \"tcpp:\""},
        {"tcp:[::1]:5", "IPv6 is not supported by the link"},
        {"tcp:1.2.3:80", "dotted IPv4 expected"},
        {"tcp:no.such.host:80", "cannot resolve host \"no.such.host\""},
    };
    for (const auto& c : cases) {
        const PortChoice p = ResolvePort(c.text, LinkRole::kCall);
        EXPECT_FALSE(p.ok) << c.text;
        EXPECT_NE(p.error.find(c.in_error), std::string::npos) << c.text << ": " << p.error;
    }
    // The way back drops the difference between the calling and the waiting kind, and the
    // underscore before the port number becomes a colon again.
    EXPECT_EQ(FriendlyPort("_HXSOCKSV127.0.0.1_50009"), "127.0.0.1:50009");
    EXPECT_EQ(FriendlyPort("_HXSOCK10.0.0.1_7"), "10.0.0.1:7");
    EXPECT_EQ(FriendlyPort("_HXCOM3"), "com:3");
    EXPECT_EQ(FriendlyPort("_HXUSB12"), "usb:12");
    // A given device path wins over the name, because 77 would be a private number the user never
    // typed.
    EXPECT_EQ(FriendlyPort("_HXCOM77", "/dev/pts/4"), "/dev/pts/4");
}

TEST(ToolOptions, ShortOptionsGroupAndTakeValues) {
    // The mask ~0u allows every option. -qr sets two flags and -t7 carries its value in the same
    // word, while a lone "-" and the number -314 stay positional, as stop needs negative result
    // codes. -V still counts after the first positional word.
    const ParsedArgs a = ParseArgs({"-qr", "-t7", "PORT", "-", "-V", "stop", "-314"}, ~0u);
    ASSERT_EQ(a.error, "");
    EXPECT_TRUE(a.options.quiet);
    EXPECT_TRUE(a.options.recursive);
    EXPECT_TRUE(a.options.version);
    EXPECT_EQ(a.options.timeout, 7u);
    EXPECT_EQ(a.positional, (std::vector<std::string>{"PORT", "-", "stop", "-314"}));
    EXPECT_EQ(ParseArgs({"-t", "9", "-h"}, kOptTimeout).options.timeout, 9u);
    // Help is accepted even with an empty mask.
    EXPECT_TRUE(ParseArgs({"-h"}, 0).options.help);
    EXPECT_EQ(ParseArgs({"-x"}, ~0u).error, "unknown option -x");
    // Only the bad letter of a group is named, not the whole word.
    EXPECT_EQ(ParseArgs({"-qx"}, ~0u).error, "unknown option -x");
    // A letter that exists but is not in the tool's mask gives the same error as one that does not
    // exist.
    EXPECT_EQ(ParseArgs({"-r"}, kOptTimeout).error, "unknown option -r");
    EXPECT_EQ(ParseArgs({"-t"}, ~0u).error, "-t needs a value");
}

TEST(ToolOptions, ValuesInBothFormsAndRangesChecked) {
    // "--" ends the options and is dropped itself, so --odd comes through as a positional word.
    const ParsedArgs a = ParseArgs({"--timeout=7", "PORT", "stop", "-314", "--protocol", "256",
                                    "--no-overwrite", "--", "--odd"},
                                   ~0u);
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.options.timeout, 7u);
    EXPECT_TRUE(a.options.timeout_given);
    // The text is decimal and the field holds the number: 256 is 0x100.
    EXPECT_EQ(a.options.protocol, 0x100);
    EXPECT_FALSE(a.options.overwrite);
    EXPECT_EQ(a.positional, (std::vector<std::string>{"PORT", "stop", "-314", "--odd"}));

    // In turn: below and above the range, a letter after the digits, no value, a protocol not
    // allowed, a value for a flag that takes none, an empty file name, and an unknown name.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--timeout", "0"},
                                                                 {"--timeout", "51"},
                                                                 {"--timeout", "5s"},
                                                                 {"--timeout"},
                                                                 {"--protocol", "1024"},
                                                                 {"--once=yes"},
                                                                 {"--log", ""},
                                                                 {"--unknown"}}) {
        EXPECT_NE(ParseArgs(bad, ~0u).error, "") << bad[0];
    }
    // An option the tool does not take is unknown to it.
    EXPECT_NE(ParseArgs({"--root", "x"}, kOptTimeout).error, "");
}

TEST(BatchFile, QuotesGroupAndBackslashesStay) {
    std::vector<std::string> w;
    // Two spaces make one gap, and quotes may open in the middle of a word: \RamDisk\a" b".bin
    // becomes \RamDisk\a b.bin. A backslash escapes nothing, so terminal paths need no doubling,
    // and the closing \r of a CRLF line is dropped.
    ASSERT_TRUE(SplitWords("put  \"my file.bin\" \\RamDisk\\a\" b\".bin\r", &w));
    EXPECT_EQ(w, (std::vector<std::string>{"put", "my file.bin", "\\RamDisk\\a b.bin"}));
    // A quote left open makes the whole line fail.
    EXPECT_FALSE(SplitWords("get \"open", &w));
}

TEST(ResultText, NamesAndNumbersBothWays) {
    EXPECT_EQ(ResultText(HXCOMM_FILENOTFOUND), "HXCOMM_FILENOTFOUND (-309)");
    // A code without a name still shows its number.
    EXPECT_EQ(ResultText(-1), "unknown result (-1)");
    // Names are read in either case, and a number must fill the whole text, so "12x" is no result.
    EXPECT_EQ(ParseResult("hxcomm_refused"), HXCOMM_REFUSED);
    EXPECT_EQ(ParseResult("-312"), HXCOMM_TIMEOUT);
    EXPECT_EQ(ParseResult("12x"), std::nullopt);
}

}  // namespace
