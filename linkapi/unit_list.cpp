#include "linkapi/unit_list.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serial_port.h"
#include "platform/serial_presence.h"

namespace hxapi {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "COM";

// The number of a "COMn" entry (1 ... 65535, digits only); nothing for any other name.
std::optional<uint16_t> ComNumber(std::string_view name) {
    if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(kPrefix.size());
    if (digits.front() == '0') return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (value == 0 || value > UINT16_MAX) return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

std::vector<HXCOMM_HTInfo> FindUnits() {
    std::vector<uint16_t> ports;
    std::error_code ec;
    for (fs::directory_iterator it(plat::serial::PortFolder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (const auto com = ComNumber(it->path().filename().string())) ports.push_back(*com);
    }
    std::sort(ports.begin(), ports.end());

    const plat::serial::SysfsPresence presence = plat::serial::SysfsPresence::FromEnvironment();
    std::vector<HXCOMM_HTInfo> units;
    for (const uint16_t com : ports) {
        if (!presence.IsUnitPresent(com)) continue;
        HXCOMM_HTInfo unit{};
        unit.cradle_type = HXCOMM_CRADLE_USB;
        unit.port_no = com;
        units.push_back(unit);
    }
    return units;
}

UnitList& UnitList::Instance() {
    static UnitList list;
    return list;
}

int UnitList::Rebuild() {
    std::vector<HXCOMM_HTInfo> found = FindUnits();
    std::lock_guard<std::mutex> hold(lock_);
    units_ = std::move(found);
    cursor_ = 0;
    return static_cast<int>(units_.size());
}

std::vector<HXCOMM_HTInfo> UnitList::Units() const {
    std::lock_guard<std::mutex> hold(lock_);
    return units_;
}

int UnitList::Next(HXCOMM_HTInfo* out) {
    if (!out) return 0;
    std::lock_guard<std::mutex> hold(lock_);
    if (cursor_ >= units_.size()) return 0;
    *out = units_[cursor_++];
    return 1;
}

}  // namespace hxapi
