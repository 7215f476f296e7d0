// Destination and command lists: indexed keys, damaged counts and fields, the unit merge and
// the order lists are kept in.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "settings_fixture.h"
#include "support/fake_usb_sysfs.h"
#include "transfer/core/destination_list.h"

namespace settingstest {
namespace {

using hxr::transfer::MergeFoundUnits;
using hxr::transfer::SortDestinations;
using hxr::transfer::UnitSearch;

// Builds a list entry by hand. The type goes through a 16-bit cast, so a missing type has to be
// given as 0xFFFF. The port stays 0 unless passed, so the sort tests that leave it out cannot get
// their order from port_no. Entries made here are selected, while those appended by the merge are
// not.
TransDestination Entry(int type, const char* name, int port = 0, const char* ip = "") {
    TransDestination d;
    d.ht.cradle_type = static_cast<uint16_t>(type);
    d.ht.port_no = static_cast<uint16_t>(port);
    std::strncpy(d.ht.ip_address, ip, sizeof d.ht.ip_address - 1);
    d.name = QString::fromUtf8(name);
    d.selected = 1;
    return d;
}

// Reduces a list to its names in list order, so one comparison checks content, count and order
// together.
std::vector<std::string> Names(const std::vector<TransDestination>& list) {
    std::vector<std::string> names;
    for (const TransDestination& d : list) names.push_back(d.name.toStdString());
    return names;
}

// Builds a unit as a search reports it, without a name. The merge has to derive the name: type 1
// on port 8 becomes "USB(COM8)", type 2 on port 4 becomes "COM4", and a LAN unit is named by its
// address.
HXCOMM_HTInfo Unit(int type, int port, const char* ip = "") {
    HXCOMM_HTInfo u{};
    u.cradle_type = static_cast<uint16_t>(type);
    u.port_no = static_cast<uint16_t>(port);
    // Copying one byte less than the field holds keeps the last byte at the zero that u{} put
    // there, so the address stays terminated even when the text fills the field.
    std::strncpy(u.ip_address, ip, sizeof u.ip_address - 1);
    return u;
}

// A search that answers each kind from a table and records what it was asked.
struct TableSearch {
    // Looked up with operator[], so a kind that has no row answers with an empty list instead of
    // failing.
    std::map<int, std::vector<HXCOMM_HTInfo>> units;
    // Kept in call order with repeats, so a test can check the order of the searches as well as
    // how often a kind was asked for.
    std::vector<int> asked;
    UnitSearch Fn() {
        // The function captures this, so the TableSearch must stay alive and in place for as long
        // as any copy of the function may be called.
        return [this](int kind) {
            asked.push_back(kind);
            return units[kind];
        };
    }
};

// Writes a section with count complete entries. Keys count from 0 and ports from 1: a count of 5
// gives Port0=COM1 with PortNo0=1 up to Port4=COM5 with PortNo4=5.
std::string ListFile(const char* section, int count) {
    std::string text =
        std::string("[") + section + "]\r\nPortNum=" + std::to_string(count) + "\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "Port" + n + "=COM" + std::to_string(i + 1) + "\r\nSelect" + n +
                "=1\r\nCradleType" + n + "=2\r\nPortNo" + n + "=" + std::to_string(i + 1) +
                "\r\nTermIP" + n + "=\r\n";
    }
    return text;
}

class SettingsListsTest : public ::testing::Test {
  protected:
    // Must stay the first member: path_ and key_ are initialised from it, and members are
    // destroyed in reverse order, so the folder outlives both.
    TempFolder dir_;
    std::string path_ = dir_ / "HxrTransfer.ini";
    sio_test::ScopedEnv key_{"HXR_KEY_FILE", dir_ / "transfer.key"};
};

TEST_F(SettingsListsTest, ShorterListSaved_StaleIndexedKeysStayAndAreIgnored) {
    dir_.Write("HxrTransfer.ini", ListFile("TermServerParam", 5));
    const QString path = QString::fromStdString(path_);
    CParamData p;
    p.LoadAll(path, Options());
    ASSERT_EQ(p.listen.destinations.size(), 5u);
    // Only the list in memory shrinks. The save then writes PortNum=3 over the 5 but leaves Port3
    // and Port4, the fourth and fifth entries, in the file.
    p.listen.destinations.resize(3);
    ASSERT_TRUE(p.SaveAll(path).ok());
    const plat::ini::ProfileDocument doc =
        plat::ini::ProfileDocument::Parse(dir_.Read("HxrTransfer.ini"));
    EXPECT_EQ(doc.GetInt("TermServerParam", "PortNum", -1), 3);
    EXPECT_EQ(doc.GetString("TermServerParam", "Port3", ""), "COM4");
    EXPECT_EQ(doc.GetString("TermServerParam", "Port4", ""), "COM5");
    CParamData back;
    // The count decides how many indexed keys are read, so the leftover COM4 and COM5 must not
    // come back although their keys are still there.
    back.LoadAll(path, Options());
    EXPECT_EQ(Names(back.listen.destinations), (std::vector<std::string>{"COM1", "COM2", "COM3"}));
}

TEST_F(SettingsListsTest, DamagedCounts_EmptyOrBounded) {
    struct Case {
        const char* stored;
        size_t entries;
    };
    // Negative counts and text that is no number give an empty list. Larger counts are cut to
    // 10000, and that limit is itself allowed: 10001 and 100000000 both end at 10000, while 10000
    // passes unchanged.
    const Case cases[] = {{"-1", 0},        {"-2147483648", 0}, {"100000000", 10000},
                          {"10001", 10000}, {"10000", 10000},   {"2", 2},
                          {"x", 0}};
    for (const Case& c : cases) {
        // No indexed keys are written, so the list sizes follow from the counts alone. The section
        // number starts at 1 and the array at 0, so AutoFileTransParam2 is read back from
        // auto_comm[1].
        CParamData p = LoadText(Crlf({"[AutoFileTransParam2]", std::string("PortNum=") + c.stored,
                                      std::string("CmdNum=") + c.stored}));
        EXPECT_EQ(p.auto_comm[1].destinations.size(), c.entries) << c.stored;
        EXPECT_EQ(p.auto_comm[1].commands.size(), c.entries) << c.stored;
    }
}

TEST_F(SettingsListsTest, MissingIndexedKeys_TakeTheirDefaults) {
    CParamData p = LoadText(Crlf({"[AutoFileTransParam1]", "PortNum=1", "CmdNum=1"}));
    const TransDestination& d = p.auto_comm[0].destinations.at(0);
    EXPECT_EQ(d.name, QStringLiteral("???"));
    EXPECT_EQ(d.selected, -1);
    EXPECT_EQ(d.ht.cradle_type, 0xFFFF) << "an entry without CradleType is still listed, as -1";
    EXPECT_EQ(d.ht.port_no, 0xFFFF);
    EXPECT_EQ(Address(d), "");
    const CFileCmd& c = p.auto_comm[0].commands.at(0);
    EXPECT_EQ(c.kind, -1);
    EXPECT_EQ(c.local_file_name, QStringLiteral("???"));
    EXPECT_EQ(c.remote_file_name, QStringLiteral("???"));
    EXPECT_EQ(c.new_file, QStringLiteral("???"));
    // Unlike the other numeric default here, a missing success value reads as 1, not -1.
    EXPECT_EQ(c.success, 1);
}

TEST_F(SettingsListsTest, SixteenBitFields_OutOfRangeValues) {
    struct Case {
        const char* stored;
        uint16_t field;     // CradleType0 and PortNo0
        uint16_t def_port;  // DefNIPort
    };
    // A list field turns any value outside 0 to 65535 into 0xFFFF, so a stored 70000, -1 or 65535
    // look alike after loading. A default port falls back to its built-in value instead, and does
    // so for 0 as well, which a list field keeps. 4294967297 is 2^32 + 1, so it wraps to 1 and
    // counts as in range.
    const Case cases[] = {
        {"70000", 0xFFFF, 65021},
        {"65536", 0xFFFF, 65021},
        {"65535", 65535, 65535},
        {"1", 1, 1},
        {"0", 0, 65021},
        {"-1", 0xFFFF, 65021},
        {"-2", 0xFFFF, 65021},
        {"4294967297", 1, 1}  // integers wrap at 32 bits, as the profile functions read them,
    };
    for (const Case& c : cases) {
        const std::string v = c.stored;
        CParamData p =
            LoadText(Crlf({"[SystemParam]", "DefNIPort=" + v, "DefLanPort=" + v, "DefRfPort=" + v,
                           "[FileMainteParam]", "PortNum=1", "CradleType0=" + v, "PortNo0=" + v}));
        EXPECT_EQ(p.system_param.def_ni_port, c.def_port) << v;
        // The table holds the result for DefNIPort only. 65021 there also marks that the fallback
        // was taken, which for the LAN port is 9004 and for the RF port 65003. A row that stores
        // 65021 itself would therefore break these two checks.
        EXPECT_EQ(p.system_param.def_lan_port, c.def_port == 65021 ? 9004 : c.def_port) << v;
        EXPECT_EQ(p.system_param.def_rf_port, c.def_port == 65021 ? 65003 : c.def_port) << v;
        EXPECT_EQ(p.manual.destinations.at(0).ht.cradle_type, c.field) << v;
        EXPECT_EQ(p.manual.destinations.at(0).ht.port_no, c.field) << v;
    }
}

TEST_F(SettingsListsTest, TermIP_KeepsAtMostTheAddressField) {
    CParamData p =
        LoadText(Crlf({"[TermServerParam]", "PortNum=3", "CradleType0=10",
                       "TermIP0=192.168.100.200", "CradleType1=10", "TermIP1=123456789012345678",
                       "CradleType2=10", "TermIP2=12345678901234é"}));
    const auto& list = p.listen.destinations;
    EXPECT_EQ(Address(list[0]), "192.168.100.200");
    EXPECT_EQ(Address(list[1]), "123456789012345");
    EXPECT_EQ(Address(list[2]), "12345678901234") << "a character is never cut in half";
}

TEST_F(SettingsListsTest, Commands_KeepFileOrder) {
    // The kinds 5, 0 and 4 are deliberately unsorted: commands run through no ordering step on
    // loading, unlike destinations, and must come back by index. The backslashes around A are kept
    // as stored.
    CParamData p = LoadText(Crlf({"[TermInitParam]", "CmdNum=3", "Cmd0=5", "Cmd1=0",
                                  "LocalFileName1=b.txt", "Cmd2=4", "RemoteFileName2=\\A\\"}));
    const auto& c = p.term_set.commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].kind, 5);
    EXPECT_EQ(c[1].kind, 0);
    EXPECT_EQ(c[1].local_file_name, QStringLiteral("b.txt"));
    EXPECT_EQ(c[2].kind, 4);
    EXPECT_EQ(c[2].remote_file_name, QStringLiteral("\\A\\"));
}

TEST(DestinationSortTest, KeptInTypeThenNumberOrAddressOrder) {
    std::vector<TransDestination> list = {
        Entry(0xFFFF, "???"),      Entry(10, "handy-b"),     Entry(3, "192.168.0.10"),
        Entry(1, "USB(COM10)"),    Entry(12, "MODEM(COM3)"), Entry(2, "COM12"),
        Entry(3, "192.168.0.9"),   Entry(10, "10.0.0.1"),    Entry(1, "USB(COM9)"),
        Entry(2, "COM2"),          Entry(10, "Handy-A"),     Entry(3, "10.1.1"),
        Entry(3, "9.255.255.255"),
    };
    SortDestinations(list);
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{"USB(COM9)", "USB(COM10)", "COM2", "MODEM(COM3)", "COM12",
                                        "9.255.255.255", "192.168.0.9", "192.168.0.10", "10.1.1",
                                        "10.0.0.1", "Handy-A", "handy-b", "???"}));
}

TEST(DestinationSortTest, EqualKeysKeepTheirOrder) {
    std::vector<TransDestination> list = {Entry(2, "COM5"), Entry(12, "MODEM(COM5)"),
                                          Entry(2, "COM05"), Entry(1, "USB(COM1)")};
    // COM5, MODEM(COM5) and COM05 all read as port 5, so they tie and keep their input order. The
    // port numbers are set to 100 and 200 to show that they play no part: the modem entry still
    // has 0 and would otherwise move ahead of COM5.
    list[0].ht.port_no = 100;
    list[2].ht.port_no = 200;
    SortDestinations(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"USB(COM1)", "COM5", "MODEM(COM5)", "COM05"}));
}

TEST(MergeFoundUnitsTest, AddsOnlyUnitsNotListed) {
    struct Case {
        const char* what;
        int kind;
        std::vector<TransDestination> before;
        std::vector<HXCOMM_HTInfo> found;
        std::vector<std::string> after;
        // The kind the search must be asked for. It equals the entry type except for LAN, where
        // entries have type 3 and the search is asked for 4.
        int asked;
    };
    const std::vector<Case> cases = {
        {"a modem entry on COM3 counts as COM3",
         2,
         {Entry(12, "MODEM(COM3)")},
         {Unit(2, 3), Unit(2, 4)},
         {"MODEM(COM3)", "COM4"},
         2},
        {"names compare without case",
         1,
         {Entry(1, "usb(com5)")},
         {Unit(1, 5), Unit(1, 6)},
         {"usb(com5)", "USB(COM6)"},
         1},
        {"the same name of another type is no match",
         2,
         {Entry(1, "COM7")},
         {Unit(2, 7)},
         {"COM7", "COM7"},
         2},
        {"LAN units by their address",
         3,
         {Entry(3, "192.168.0.5")},
         {Unit(3, 9004, "192.168.0.5"), Unit(3, 9004, "192.168.0.6")},
         {"192.168.0.5", "192.168.0.6"},
         4},
        {"a unit found twice is added once", 1, {}, {Unit(1, 8), Unit(1, 8)}, {"USB(COM8)"}, 1},
        {"appended, not sorted",
         1,
         {Entry(1, "USB(COM9)")},
         {Unit(1, 2)},
         {"USB(COM9)", "USB(COM2)"},
         1},
    };
    for (const Case& c : cases) {
        TableSearch search;
        // The table has to be filled under the kind that is asked for. LAN units stored under 3
        // would never be found, because the search for 4 would get an empty answer.
        const int search_kind = c.kind == 3 ? 4 : c.kind;
        search.units[search_kind] = c.found;
        std::vector<TransDestination> list = c.before;
        MergeFoundUnits(list, c.kind, search.Fn());
        EXPECT_EQ(Names(list), c.after) << c.what;
        // Comparing with a list of one element also proves that a merge searches exactly once.
        EXPECT_EQ(search.asked, std::vector<int>{c.asked}) << c.what;
        // The merge appends without sorting, so everything from the old size onwards is new. New
        // entries must start unselected.
        for (size_t i = c.before.size(); i < list.size(); ++i) {
            EXPECT_EQ(list[i].selected, 0) << c.what;
            EXPECT_EQ(list[i].ht.cradle_type, c.kind == 3 ? 3 : c.kind) << c.what;
        }
    }
}

TEST(MergeFoundUnitsTest, FirstLoadMergesSerialThenUsbThenLanAndSorts) {
    TableSearch search;
    // The units are listed out of order, port 10 before 9 and address .10 before .9, so the sorted
    // result below cannot come from the search order.
    search.units[1] = {Unit(1, 10), Unit(1, 9)};
    search.units[2] = {Unit(2, 3)};
    search.units[4] = {Unit(3, 9004, "192.168.0.10"), Unit(3, 9004, "192.168.0.9")};
    ParamLoadOptions options = Options();
    options.search = search.Fn();
    // The stored modem entry takes the place of the unit found on COM3. The listen list thus ends
    // with one stored entry, two USB units and two LAN units, five in all.
    CParamData p = LoadText(Crlf({"[TermServerParam]", "PortNum=1", "Port0=MODEM(COM3)",
                                  "CradleType0=12", "PortNo0=3", "Select0=1"}),
                            options);
    EXPECT_EQ(search.asked, (std::vector<int>{2, 1, 4})) << "each kind searched once per load";
    EXPECT_EQ(Names(p.listen.destinations),
              (std::vector<std::string>{"USB(COM9)", "USB(COM10)", "MODEM(COM3)", "192.168.0.9",
                                        "192.168.0.10"}));
    // These blocks have no section in the file, so their five entries come from the search: two
    // USB, one serial and two LAN. The casts give the braced list a single element type.
    for (const CCommonParam* block : {static_cast<const CCommonParam*>(&p.term_set),
                                      static_cast<const CCommonParam*>(&p.manual),
                                      static_cast<const CCommonParam*>(&p.auto_comm[0])}) {
        EXPECT_EQ(block->destinations.size(), 5u);
    }

    // A list that has entries is not merged again.
    search.asked.clear();
    // The search is passed in again, so an empty record of calls shows that the filled lists kept
    // it from being used. What counts is the list before loading, not the empty one that the
    // document leaves behind.
    p.Load(plat::ini::ProfileDocument::Parse(""), options);
    EXPECT_TRUE(search.asked.empty());
    EXPECT_TRUE(p.listen.destinations.empty()) << "the file has none, and the list had some";
}

// The library's own search: a USB unit behind COM7 in a fake sysfs tree, nothing for the
// serial and LAN kinds.
TEST(MergeFoundUnitsTest, LibrarySearchFindsTheUsbUnitOnly) {
    namespace fs = std::filesystem;
    TempFolder dir;
    const fs::path ports = dir / "ports";
    const fs::path sys = dir / "sys";
    fs::create_directories(ports);
    dir.Write("ttyFAKE7", "");
    // A port is a link named COMn in the port folder that points to a device file. Both links are
    // built the same way, and only ttyFAKE7 also gets a USB unit in the sysfs tree, which is what
    // separates COM7 from COM8.
    fs::create_symlink(dir / "ttyFAKE7", ports / "COM7");
    dir.Write("ttyFAKE8", "");
    fs::create_symlink(dir / "ttyFAKE8", ports / "COM8");  // a plain serial port
    sio_test::AddUsbUnit(sys, "ttyFAKE7");
    // These settings have to be in place before the load below, which runs the search, and they
    // last until the end of the test.
    sio_test::ScopedEnv port_env("HXR_PORT_DIR", ports.string());
    sio_test::ScopedEnv sys_env("HXR_SYSFS_ROOT", sys.string());
    sio_test::ScopedEnv ids_env("HXR_USB_IDS", std::string("1234:5678"));

    ParamLoadOptions options = Options();
    options.search = hxr::transfer::LibraryUnitSearch;
    CParamData p = LoadText("", options);
    for (const CCommonParam* block : {static_cast<const CCommonParam*>(&p.term_set),
                                      static_cast<const CCommonParam*>(&p.listen),
                                      static_cast<const CCommonParam*>(&p.auto_comm[1])}) {
        // Must be an ASSERT: the checks after it index element 0, which is undefined for an empty
        // list.
        ASSERT_EQ(Names(block->destinations), std::vector<std::string>{"USB(COM7)"});
        EXPECT_EQ(block->destinations[0].ht.cradle_type, 1);
        EXPECT_EQ(block->destinations[0].ht.port_no, 7);
        EXPECT_EQ(block->destinations[0].selected, 0);
    }
}

TEST(DestinationNamesTest, ModemNameAndItsPortNumber) {
    EXPECT_EQ(hxr::transfer::ModemName(QStringLiteral("COM3")), QStringLiteral("MODEM(COM3)"));
    EXPECT_EQ(hxr::transfer::ModemPortNumber(QStringLiteral("MODEM(COM12)")), 12);
    // The two failures differ: a name that breaks off after COM gives -1, while a complete name
    // whose port is no number gives 0. Callers cannot test for just one of them.
    EXPECT_EQ(hxr::transfer::ModemPortNumber(QStringLiteral("MODEM(COM")), -1);
    EXPECT_EQ(hxr::transfer::ModemPortNumber(QStringLiteral("MODEM(COMx)")), 0);
}

TEST(DestinationNamesTest, DottedIpv4AddressesOnly) {
    using Octets = std::array<int, 4>;
    // Accepted are four groups of one to three digits, none above 255. Leading zeros are read as
    // decimal, so 010 is 10 and not octal 8, but 0004 is refused for its length although its value
    // would fit. Blanks, signs and empty groups are refused too.
    const struct {
        const char* text;
        std::optional<Octets> octets;
    } rows[] = {
        {"192.168.0.10", Octets{192, 168, 0, 10}},
        {"0.0.0.0", Octets{0, 0, 0, 0}},
        {"255.255.255.255", Octets{255, 255, 255, 255}},
        {"010.001.1.1", Octets{10, 1, 1, 1}},
        {"256.0.0.1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1..3.4", std::nullopt},
        {"1.2.3.0004", std::nullopt},
        {"1.2.3.-4", std::nullopt},
        {" 1.2.3.4", std::nullopt},
        {"unit-a", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& r : rows) {
        const QString text = QString::fromLatin1(r.text);
        EXPECT_EQ(hxr::transfer::DottedIpv4(text), r.octets) << r.text;
        // Both functions must agree on each row, so a change to the rules of one has to reach the
        // other.
        EXPECT_EQ(hxr::transfer::IsDottedIpv4(text), r.octets.has_value()) << r.text;
    }
}

}  // namespace
}  // namespace settingstest
