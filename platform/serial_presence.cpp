#include "platform/serial_presence.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/serial_port.h"

namespace plat::serial {
namespace fs = std::filesystem;
namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool IsIdPart(std::string_view s) {
    if (s.empty() || s.size() > 4) return false;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '*' && c != '?') return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Upper(text[i]) != Upper(prefix[i])) return false;
    }
    return true;
}

// A sysfs attribute holding a hexadecimal id ("1234\n").
std::optional<uint16_t> ReadHexId(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text)) return std::nullopt;
    text = Trim(text);
    if (text.empty() || text.size() > 4) return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (end == nullptr || *end != '\0') return std::nullopt;
    return static_cast<uint16_t>(v);
}

bool IsWithin(const fs::path& p, const fs::path& root) {
    auto r = root.begin();
    auto q = p.begin();
    for (; r != root.end(); ++r, ++q) {
        if (q == p.end() || *q != *r) return false;
    }
    return true;
}

}  // namespace

std::string UsbHardwareId(uint16_t vendor, uint16_t product) {
    char text[32];
    std::snprintf(text, sizeof text, "USB\\VID_%04X&PID_%04X", vendor, product);
    return text;
}

bool WildcardMatchNoCase(std::string_view pattern, std::string_view text) {
    size_t p = 0, t = 0;
    size_t star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(text[t]))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::optional<UsbIdPattern> UsbIdPattern::Parse(std::string_view text) {
    UsbIdPattern result;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string item = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (item.empty()) continue;
        if (StartsWithNoCase(item, "USB\\")) {
            result.patterns_.push_back(item);
            continue;
        }
        const size_t colon = item.find(':');
        if (colon == std::string::npos) return std::nullopt;
        const std::string vendor = item.substr(0, colon);
        const std::string product = item.substr(colon + 1);
        if (!IsIdPart(vendor) || !IsIdPart(product)) return std::nullopt;
        // A short hexadecimal id means the same number: "4b4" is "04B4".
        auto widen = [](const std::string& id) {
            if (id.find_first_of("*?") != std::string::npos) return id;
            return std::string(4 - id.size(), '0') + id;
        };
        std::string pattern = "USB\\VID_" + widen(vendor) + "&PID_" + widen(product);
        for (char& c : pattern) c = Upper(c);
        result.patterns_.push_back(pattern);
    }
    if (result.patterns_.empty()) return std::nullopt;
    return result;
}

UsbIdPattern UsbIdPattern::FromEnvironment() {
    const char* env = std::getenv("HXR_USB_IDS");
    if (env != nullptr && *env != '\0') {
        if (std::optional<UsbIdPattern> p = Parse(env)) return *p;
        static bool warned = false;
        if (!warned) {
            warned = true;
            std::fprintf(stderr, "HXR_USB_IDS: invalid value \"%s\", using %s\n", env, kDefault);
        }
    }
    return *Parse(kDefault);
}

bool UsbIdPattern::Matches(std::string_view hardware_id) const {
    for (const std::string& p : patterns_) {
        if (WildcardMatchNoCase(p, hardware_id)) return true;
    }
    return false;
}

bool UsbIdPattern::Matches(uint16_t vendor, uint16_t product) const {
    return Matches(UsbHardwareId(vendor, product));
}

SysfsPresence::SysfsPresence(std::string port_dir, std::string sysfs_root, UsbIdPattern pattern)
    : port_dir_(std::move(port_dir)),
      sysfs_root_(std::move(sysfs_root)),
      pattern_(std::move(pattern)) {}

SysfsPresence SysfsPresence::FromEnvironment() {
    const char* root = std::getenv("HXR_SYSFS_ROOT");
    return SysfsPresence(PortFolder(), root != nullptr && *root != '\0' ? root : "/sys",
                         UsbIdPattern::FromEnvironment());
}

std::optional<UsbPortInfo> SysfsPresence::Inspect(int com) const {
    std::error_code ec;
    const fs::path node = fs::canonical(fs::path(port_dir_) / ("COM" + std::to_string(com)), ec);
    if (ec) return std::nullopt;
    const fs::path root = fs::canonical(sysfs_root_, ec);
    if (ec) return std::nullopt;

    UsbPortInfo info;
    info.tty = node.filename().string();
    if (info.tty.empty() || info.tty == "." || info.tty == "..") return std::nullopt;
    const fs::path device = fs::canonical(root / "class" / "tty" / info.tty / "device", ec);
    if (ec || !IsWithin(device, root)) return std::nullopt;
    info.started = fs::exists(device / "driver", ec);

    // The tty's device is a USB interface (or a port below one); the USB device with the ids is
    // the first folder above it that has them.
    for (fs::path p = device; IsWithin(p, root) && p != root; p = p.parent_path()) {
        if (!fs::exists(p / "idVendor", ec) || !fs::exists(p / "idProduct", ec)) continue;
        const std::optional<uint16_t> vendor = ReadHexId(p / "idVendor");
        const std::optional<uint16_t> product = ReadHexId(p / "idProduct");
        if (!vendor || !product) return std::nullopt;
        info.hardware_id = UsbHardwareId(*vendor, *product);
        return info;
    }
    return std::nullopt;
}

bool SysfsPresence::IsUnitPresent(int com) const {
    const std::optional<UsbPortInfo> info = Inspect(com);
    return info && info->started && pattern_.Matches(info->hardware_id);
}

}  // namespace plat::serial
