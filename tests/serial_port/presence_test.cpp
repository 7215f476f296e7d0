/*
 * Checks how SysfsPresence decides whether the USB unit behind a COM number is there, and how
 * UsbIdPattern reads and matches id lists. A lookup leads from the COMn link to a tty name,
 * through the class folder to the tty's device, and up to the folder with the ids; a bound driver
 * and matching ids make the unit present. AddUsbTty builds that chain in a temporary tree and
 * LinkCom adds its first link. Tests that set environment variables unset them at the end, as
 * these are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "linkengine/transport/com_port.h"
#include "platform/serial_presence.h"
#include "pty_fixture.h"

namespace {

namespace fs = std::filesystem;
using plat::serial::SysfsPresence;
using plat::serial::UsbIdPattern;

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A sysfs tree in the shape the kernel gives a USB serial port: the tty class entry links to
// the tty below its USB interface, "device" leads to the interface (CDC-ACM) or to a port device
// below it (USB-serial converters), and the USB device above holds the ids.
class FakeSysfsTest : public serial_test::PortFolderTest {
  protected:
    void SetUp() override {
        PortFolderTest::SetUp();
        sys_ = root_ / "sys";
        dev_ = root_ / "dev";
        fs::create_directories(sys_ / "class" / "tty");
        fs::create_directories(dev_);
        fs::create_directories(sys_ / "bus" / "usb" / "drivers" / "cdc_acm");
    }

    // Adds a USB device with one interface whose tty is `tty`; returns the interface folder.
    fs::path AddUsbTty(const std::string& tty, const std::string& vid, const std::string& pid,
                       bool bound = true, bool below_port = false) {
        const fs::path usbdev = sys_ / "devices" / "pci0000:00" / "usb1" / ("1-" + tty);
        // sysfs ends its id files with a newline, so the lookup has to strip it before comparing.
        WriteFile(usbdev / "idVendor", vid + "\n");
        WriteFile(usbdev / "idProduct", pid + "\n");
        const fs::path intf = usbdev / ("1-" + tty + ":1.0");
        fs::path device = intf;
        if (below_port) device = intf / tty;  // the converter's port device
        const fs::path tty_dir = device / "tty" / tty;
        fs::create_directories(tty_dir);
        // A relative link is resolved from the folder that holds it, hence tty_dir as the base:
        // for ttyACM0 the target is "../..", up from tty/ttyACM0 to the device.
        fs::create_directory_symlink(fs::relative(device, tty_dir), tty_dir / "device");
        fs::create_directory_symlink(fs::relative(tty_dir, sys_ / "class" / "tty"),
                                     sys_ / "class" / "tty" / tty);
        if (bound) Bind(device);
        WriteFile(dev_ / tty, "");
        // This is the interface folder by default, but the converter's port device below it when
        // below_port is set.
        return device;
    }
    void Bind(const fs::path& device) {
        fs::create_directory_symlink(
            fs::relative(sys_ / "bus" / "usb" / "drivers" / "cdc_acm", device), device / "driver");
    }
    void LinkCom(int com, const std::string& tty) {
        fs::create_symlink(dev_ / tty, ports_ / ("COM" + std::to_string(com)));
    }
    SysfsPresence Presence(const char* ids = UsbIdPattern::kDefault) {
        // ids must be a well-formed list, since the result of Parse is dereferenced unchecked.
        return SysfsPresence(ports_.string(), sys_.string(), *UsbIdPattern::Parse(ids));
    }

    fs::path sys_;
    fs::path dev_;
};

TEST_F(FakeSysfsTest, BoundUsbTtyWithMatchingIdsIsPresent) {
    AddUsbTty("ttyACM0", "1234", "5678");
    LinkCom(4, "ttyACM0");
    EXPECT_TRUE(Presence("1234:5678").IsUnitPresent(4));
    EXPECT_TRUE(Presence().IsUnitPresent(4));
    const auto info = Presence().Inspect(4);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->tty, "ttyACM0");
    EXPECT_EQ(info->hardware_id, "USB\\VID_1234&PID_5678");
    EXPECT_TRUE(info->started);
}

TEST_F(FakeSysfsTest, PortDeviceBelowTheInterfaceIsFollowedUpToTheIds) {
    AddUsbTty("ttyUSB0", "0403", "6001", true, true);
    LinkCom(2, "ttyUSB0");
    // 403 is read as 0403. The ids sit two folders above the port device, so the lookup has to
    // climb past the interface to find them.
    EXPECT_TRUE(Presence("403:6001").IsUnitPresent(2));
}

TEST_F(FakeSysfsTest, AbsentCases) {
    AddUsbTty("ttyACM0", "1234", "5678");
    AddUsbTty("ttyACM1", "1234", "5678", /*bound=*/false);
    LinkCom(1, "ttyACM0");
    LinkCom(2, "ttyACM1");
    WriteFile(dev_ / "ttyS0", "");  // a plain serial line: no sysfs entry with USB ids
    LinkCom(3, "ttyS0");
    // COM1 is bound and complete, so only the ids can make it absent; COM2 has ids that match but
    // no driver link.
    EXPECT_FALSE(Presence("1234:9999").IsUnitPresent(1)) << "wrong product";
    EXPECT_FALSE(Presence("abcd:*").IsUnitPresent(1)) << "wrong vendor";
    EXPECT_FALSE(Presence().IsUnitPresent(2)) << "no driver bound";
    EXPECT_FALSE(Presence().IsUnitPresent(3)) << "not a USB tty";
    EXPECT_FALSE(Presence().IsUnitPresent(9)) << "no COM link";
}

TEST_F(FakeSysfsTest, RemovalMidWayMakesTheUnitAbsent) {
    const fs::path intf = AddUsbTty("ttyACM0", "1234", "5678");
    LinkCom(5, "ttyACM0");
    // One object serves the whole test, so each answer has to come from the tree as it is then,
    // not from an earlier lookup.
    const SysfsPresence presence = Presence("1234:*");
    ASSERT_TRUE(presence.IsUnitPresent(5));
    // The kernel unbinds the driver first, then the device and its tty disappear.
    fs::remove(intf / "driver");
    EXPECT_FALSE(presence.IsUnitPresent(5));
    fs::remove_all(intf.parent_path());
    fs::remove(sys_ / "class" / "tty" / "ttyACM0");
    fs::remove(dev_ / "ttyACM0");
    EXPECT_FALSE(presence.IsUnitPresent(5));
    // Plugged in again as the same tty.
    AddUsbTty("ttyACM0", "1234", "5678");
    // The COM5 link was never removed; it dangled while the tty was gone and leads to it again
    // now.
    EXPECT_TRUE(presence.IsUnitPresent(5));
}

TEST_F(FakeSysfsTest, EnvironmentChoosesRootFolderAndIds) {
    AddUsbTty("ttyACM0", "1234", "5678");
    LinkCom(6, "ttyACM0");
    setenv("HXR_SYSFS_ROOT", sys_.c_str(), 1);
    setenv("HXR_USB_IDS", "1234:5678", 1);
    EXPECT_TRUE(SysfsPresence::FromEnvironment().IsUnitPresent(6));
    ComPort port;
    EXPECT_TRUE(port.IsUsbUnitPresent(6));
    setenv("HXR_USB_IDS", "1111:*", 1);
    // The same ComPort gives a new answer after the change, so the ids are read from the
    // environment again rather than kept from the first call.
    EXPECT_FALSE(port.IsUsbUnitPresent(6));
    unsetenv("HXR_USB_IDS");
    unsetenv("HXR_SYSFS_ROOT");
}

TEST(UsbIdPattern, ParsesListsAndRefusesMalformedItems) {
    struct Case {
        const char* text;
        bool valid;
        const char* id;
        bool matches;
    };
    // Short ids are filled with zeros on the left, so 4b4:8 matches VID_04B4&PID_0008; case and
    // blanks around items do not matter. One bad item refuses the whole list, as in
    // 1234:5678,oops, and so does a list with no items.
    const Case cases[] = {
        {"1234:5678", true, "USB\\VID_1234&PID_5678", true},
        {"1234:5678", true, "USB\\VID_1234&PID_5679", false},
        {"1234:*", true, "USB\\VID_1234&PID_ABCD", true},
        {"abcd:ef01", true, "usb\\vid_ABCD&pid_EF01", true},
        {"4b4:8", true, "USB\\VID_04B4&PID_0008", true},
        {" 1111:2222 , 1234:* ", true, "USB\\VID_1234&PID_0001", true},
        {"usb\\vid_1234&pid_56*", true, "USB\\VID_1234&PID_5678", true},
        {"USB\\VID_*&PID_*", true, "USB\\VID_0000&PID_FFFF", true},
        {"12345:1", false, "", false},
        {"12g4:1", false, "", false},
        {"1234", false, "", false},
        {"", false, "", false},
        {",,", false, "", false},
        {"1234:5678,oops", false, "", false},
    };
    for (const Case& c : cases) {
        const auto p = UsbIdPattern::Parse(c.text);
        ASSERT_EQ(p.has_value(), c.valid) << c.text;
        if (p) {
            EXPECT_EQ(p->Matches(c.id), c.matches) << c.text << " vs " << c.id;
        }
    }
}

TEST(UsbIdPattern, InvalidEnvironmentFallsBackToTheDefault) {
    setenv("HXR_USB_IDS", "not ids", 1);
    EXPECT_EQ(UsbIdPattern::FromEnvironment().patterns(),
              std::vector<std::string>{UsbIdPattern::kDefault});
    unsetenv("HXR_USB_IDS");
    EXPECT_TRUE(UsbIdPattern::FromEnvironment().Matches(0x1234, 0x5678));
}

TEST(WildcardMatch, StarsQuestionMarksAndCase) {
    using plat::serial::WildcardMatchNoCase;
    EXPECT_TRUE(WildcardMatchNoCase("a*c", "abbbc"));
    EXPECT_TRUE(WildcardMatchNoCase("a*c", "ac"));
    EXPECT_TRUE(WildcardMatchNoCase("A?C", "abc"));
    EXPECT_TRUE(WildcardMatchNoCase("*", ""));
    // The second star has to stretch: the first b is found at index 1, the next character is a,
    // and only the b at index 3 ends the text.
    EXPECT_TRUE(WildcardMatchNoCase("*b*b", "abab"));
    EXPECT_FALSE(WildcardMatchNoCase("a*c", "abcd"));
    EXPECT_FALSE(WildcardMatchNoCase("a?c", "ac"));
    EXPECT_FALSE(WildcardMatchNoCase("", "a"));
}

}  // namespace
