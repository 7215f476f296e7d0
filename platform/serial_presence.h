// Whether the USB communication unit behind a COM number is plugged in and running. The COMn
// device of the port folder is followed to its tty, the tty's sysfs entry to its USB device, and
// that device's vendor and product ids are compared with the configured pattern.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::serial {

// Hardware-id text of a USB device: "USB\VID_xxxx&PID_xxxx" (upper-case hexadecimal).
std::string UsbHardwareId(uint16_t vendor, uint16_t product);

// Case-insensitive match with "*" (any run) and "?" (any one character) wild cards.
bool WildcardMatchNoCase(std::string_view pattern, std::string_view text);

// The ids that count as a communication unit: a list of hardware-id patterns.
class UsbIdPattern {
  public:
    // Matches every USB device: the COMn link already names the unit, so by default it is
    // enough that a USB device with a bound driver sits behind it.
    static constexpr const char* kDefault = "USB\\VID_*&PID_*";

    // A comma-separated list; each item is "vvvv:pppp" (hexadecimal, "*" allowed on either side,
    // e.g. "1234:5678,1234:*") or a hardware-id pattern such as "USB\VID_1234&PID_*". Empty items
    // are skipped. Returns nothing when an item is malformed or no item is given.
    static std::optional<UsbIdPattern> Parse(std::string_view text);
    // HXR_USB_IDS when it is set and valid, else kDefault.
    static UsbIdPattern FromEnvironment();

    bool Matches(std::string_view hardware_id) const;
    bool Matches(uint16_t vendor, uint16_t product) const;
    const std::vector<std::string>& patterns() const { return patterns_; }

  private:
    std::vector<std::string> patterns_;
};

class Presence {
  public:
    virtual ~Presence() = default;
    virtual bool IsUnitPresent(int com) const = 0;
};

// What sysfs says about the device behind a COM number.
struct UsbPortInfo {
    std::string tty;          // kernel name of the tty, e.g. "ttyACM0"
    std::string hardware_id;  // "USB\VID_xxxx&PID_xxxx"
    bool started = false;     // a driver is bound to the tty's device
};

class SysfsPresence final : public Presence {
  public:
    SysfsPresence(std::string port_dir, std::string sysfs_root, UsbIdPattern pattern);
    // The port folder (HXR_PORT_DIR), the sysfs root (HXR_SYSFS_ROOT, default "/sys") and the
    // id pattern (HXR_USB_IDS) of the environment.
    static SysfsPresence FromEnvironment();

    // Present: the COMn device leads to a USB device whose ids match and whose driver is bound.
    bool IsUnitPresent(int com) const override;
    // The USB device behind a COM number; nothing when there is none (no link, not a USB tty).
    std::optional<UsbPortInfo> Inspect(int com) const;

  private:
    std::string port_dir_;
    std::string sysfs_root_;
    UsbIdPattern pattern_;
};

}  // namespace plat::serial
