#include "linkengine/transport/port_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HXCOMM_HTInfo Record(uint16_t kind, uint16_t port, const char* address = "") {
    HXCOMM_HTInfo info{};
    info.cradle_type = kind;
    info.port_no = port;
    std::snprintf(info.ip_address, sizeof info.ip_address, "%s", address);
    return info;
}

bool SameRecord(const HXCOMM_HTInfo& a, const HXCOMM_HTInfo& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool IsZero(const HXCOMM_HTInfo& info) {
    return SameRecord(info, HXCOMM_HTInfo{});
}

struct GoodCase {
    const char* text;
    uint16_t kind;
    uint16_t port;
    const char* address;
};

class PortNameParses : public ::testing::TestWithParam<GoodCase> {};

TEST_P(PortNameParses, GivesKindPortAndAddress) {
    const GoodCase& c = GetParam();
    HXCOMM_HTInfo info;
    std::memset(&info, 0x5A, sizeof info);  // the parser must zero what it does not fill
    ASSERT_TRUE(ParsePortName(c.text, &info)) << c.text;
    EXPECT_TRUE(SameRecord(info, Record(c.kind, c.port, c.address))) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PortNameParses,
    ::testing::Values(
        GoodCase{"_HXCOM3", 2, 3, ""}, GoodCase{"_HXCOM65535", 2, 65535, ""},
        GoodCase{"_HXCOM0007", 2, 7, ""},
        // ordinary decimal parsing stops at the first non-digit
        GoodCase{"_HXCOM12abc", 2, 12, ""}, GoodCase{"_HXUSB15", 1, 15, ""},
        GoodCase{"_HXLAN10.0.0.1_5000", 3, 5000, "10.0.0.1"},
        GoodCase{"_HXRFSV192.168.0.5_9004", 11, 9004, "192.168.0.5"},
        GoodCase{"_HXRF192.168.0.5_9004", 10, 9004, "192.168.0.5"},
        GoodCase{"_HXSOCKSV192.168.0.5_9004", 4, 9004, "192.168.0.5"},
        GoodCase{"_HXSOCK192.168.0.5_9004", 5, 9004, "192.168.0.5"},
        GoodCase{"_HXSOCK192.168.100.200_1", 5, 1, "192.168.100.200"},  // 15 characters
        GoodCase{"_HXSOCK1.2.3.4_80x", 5, 80, "1.2.3.4"}, GoodCase{"_HXMODEM115K_4", 2, 1028, ""},
        GoodCase{"_HXMODEM115K_64511", 2, 65535, ""}, GoodCase{"_HXMODEM4", 6, 4, ""},
        GoodCase{"_HXIRDA127.0.0.1_7000", 9, 7000, "127.0.0.1"}, GoodCase{"_HXTEST", 7, 0, ""}));

class PortNameRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(PortNameRefused, LeavesAZeroRecord) {
    HXCOMM_HTInfo info;
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_FALSE(ParsePortName(GetParam(), &info)) << GetParam();
    EXPECT_TRUE(IsZero(info)) << GetParam();
    EXPECT_EQ(CreateML(GetParam()), nullptr) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Table, PortNameRefused,
    ::testing::Values(
        "", "_HXCOM",  // the bare prefix has 6 characters
        "_HXCOMX", "_HXCOM-3", "_HXCOM 3", "_hxcom3", "HXCOM33", "_HXUSBA1", "_HXFOO12",
        "_HXCOM65536", "_HXCOM99999999999999999999",  // does not fit the 16-bit port field
        "_HXSOCKSV", "_HXSOCK_9004", "_HXSOCKa.b.c.d_1", "_HXSOCK192.168.0.5",  // no port
        "_HXSOCK192.168.0.5_", "_HXSOCK192.168.0.5_x", "_HXSOCK192.168.0.5_70000",
        "_HXSOCK192.168.100.2001_1",      // 16-character address
        "_HXSOCK1234567890123456789_80",  // far too long
        "_HXRFSVx_1", "_HXMODEM115K", "_HXMODEM115K4", "_HXMODEM115K_", "_HXMODEM115K_x",
        "_HXMODEM115K_64512",  // plus the offset it no longer fits
        "_HXMODEMx", "_HXTESTX", "_HXTEST1", "_HXTEST "));

TEST(PortName, NullTextAndNullRecordAreRefused) {
    HXCOMM_HTInfo info{};
    EXPECT_FALSE(ParsePortName(nullptr, &info));
    EXPECT_FALSE(ParsePortName("_HXCOM3", nullptr));
    EXPECT_EQ(CreateML(nullptr), nullptr);
}

TEST(PortName, FormatsEachKind) {
    const struct {
        HXCOMM_HTInfo info;
        const char* text;
    } cases[] = {
        {Record(1, 15), "_HXUSB15"},
        {Record(2, 3), "_HXCOM3"},
        {Record(3, 5000, "10.0.0.1"), "_HXLAN10.0.0.1_5000"},
        {Record(4, 9004, "192.168.0.5"), "_HXSOCKSV192.168.0.5_9004"},
        {Record(5, 9004, "192.168.0.5"), "_HXSOCK192.168.0.5_9004"},
        {Record(6, 4), "_HXMODEM4"},
        {Record(7, 99, "1.2.3.4"), "_HXTEST"},
        {Record(8, 1), ""},
        {Record(9, 7000, "127.0.0.1"), "_HXIRDA127.0.0.1_7000"},
        {Record(10, 9004, "192.168.0.5"), "_HXRF192.168.0.5_9004"},
        {Record(11, 9004, "192.168.0.5"), "_HXRFSV192.168.0.5_9004"},
        {Record(12, 4), "_HXMODEM115K_4"},
        {Record(0, 4), ""},
        {Record(13, 4), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPortName(c.info), c.text) << c.info.cradle_type;
    }
}

TEST(PortName, FormatThenParseGivesTheSameRecordForEveryKind) {
    const HXCOMM_HTInfo records[] = {
        Record(1, 1),
        Record(1, 65535),
        Record(2, 3),
        Record(3, 5000, "10.0.0.1"),
        Record(4, 0, "0.0.0.0"),
        Record(5, 65535, "255.255.255.255"),
        Record(6, 4),
        Record(7, 0),
        Record(9, 7000, "127.0.0.1"),
        Record(10, 9004, "192.168.0.5"),
        Record(11, 9004, "192.168.0.5"),
    };
    for (const HXCOMM_HTInfo& r : records) {
        const std::string text = FormatPortName(r);
        HXCOMM_HTInfo back{};
        ASSERT_TRUE(ParsePortName(text.c_str(), &back)) << text;
        EXPECT_TRUE(SameRecord(back, r)) << text;
    }
}

TEST(PortName, Modem115kReadsBackAsComWithOffset) {
    HXCOMM_HTInfo back{};
    ASSERT_TRUE(ParsePortName(FormatPortName(Record(12, 4)).c_str(), &back));
    EXPECT_TRUE(SameRecord(back, Record(2, 1028)));
}

TEST(PortName, UnterminatedAddressIsFormattedWithinItsField) {
    HXCOMM_HTInfo info = Record(5, 80);
    std::memset(info.ip_address, '1', sizeof info.ip_address);  // no terminator
    info.term_name[0] = 'Z';                                    // must not be read as address
    const std::string text = FormatPortName(info);
    EXPECT_EQ(text, "_HXSOCK" + std::string(16, '1') + "_80");
    HXCOMM_HTInfo back{};
    EXPECT_FALSE(ParsePortName(text.c_str(), &back));  // 16 characters do not fit back
}

}  // namespace
