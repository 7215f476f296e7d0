/*
 * Edits the registered communication units as rows of just a name and a cradle type, and merges
 * the result into the five destination lists of the settings. The constructor takes the rows of
 * one mode from term_set, SearchAgain rebuilds them from the ports and units it finds, and Apply
 * turns them into full destinations, adds those of the other mode, merges and saves.
 * CompleteFromName derives port and address from the name, the type and the default port, so a row
 * needs to carry nothing else.
 */
#include "transfer/screens/model/unit_registration_model.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/serial_port.h"
#include "platform/serial_presence.h"
#include "transfer/core/destination_list.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/destination_part_model.h"
#include "transfer/screens/model/transfer_doc.h"

namespace hxr::transfer {
namespace {

constexpr int kSearchUsb = 1;
constexpr int kSearchSerial = 2;
constexpr int kSearchLan = 4;
constexpr char kNoAddress[] = "0.0.0.0";

// The number of a port folder entry "COMn" (digits only, 1 ... 65535); 0 for any other name.
uint16_t PortEntryNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "COM";
    if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) return 0;
    const std::string_view digits = name.substr(kPrefix.size());
    // A leading zero would give one port several spellings, so "COM07" and "COM0" count as no
    // port.
    if (digits.front() == '0') return 0;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest must be digits and fit 16 bits: "COM12" gives 12, while "COM3x" and
    // "COM70000" give 0.
    if (ec != std::errc() || end != digits.data() + digits.size() || value > UINT16_MAX) return 0;
    return static_cast<uint16_t>(value);
}

std::vector<HXCOMM_HTInfo> SerialPortsOfPortFolder() {
    namespace fs = std::filesystem;
    std::vector<uint16_t> ports;
    std::error_code ec;
    // A missing or unreadable folder ends the loop at once and yields no ports; an error later on
    // keeps those already found.
    for (fs::directory_iterator it(plat::serial::PortFolder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (const uint16_t com = PortEntryNumber(it->path().filename().string())) {
            ports.push_back(com);
        }
    }
    std::sort(ports.begin(), ports.end());
    const plat::serial::SysfsPresence usb = plat::serial::SysfsPresence::FromEnvironment();
    std::vector<HXCOMM_HTInfo> found;
    for (const uint16_t com : ports) {
        // A port with a unit present on USB is left out, so that it is not offered as a plain
        // serial port too.
        if (usb.IsUnitPresent(com)) continue;
        HXCOMM_HTInfo port{};
        port.cradle_type = kCradleCom;
        port.port_no = com;
        found.push_back(port);
    }
    return found;
}

QString AddressOf(const HXCOMM_HTInfo& unit) {
    // The length is bounded because an address that fills the whole array would have no
    // terminator.
    return QString::fromUtf8(
        unit.ip_address, static_cast<qsizetype>(strnlen(unit.ip_address, sizeof unit.ip_address)));
}

void SetAddress(HXCOMM_HTInfo& ht, const QString& address) {
    std::snprintf(ht.ip_address, sizeof ht.ip_address, "%s", address.toUtf8().constData());
}

// Text 109 up to its marker: the beginning every modem row's name shares.
QString ModemPrefix() {
    const QString pattern = Text(109);
    const qsizetype marker = pattern.indexOf(QLatin1String("%s"));
    return marker < 0 ? pattern : pattern.left(marker);
}

bool Matches(const TransDestination& old_entry, const TransDestination& unit) {
    return (old_entry.name == unit.name && old_entry.ht.cradle_type == unit.ht.cradle_type) ||
           IsSerialModemPair(old_entry.name, old_entry.ht.cradle_type, unit.name,
                             unit.ht.cradle_type);
}

}  // namespace

std::vector<HXCOMM_HTInfo> RegistrationUnitSearch(int search_kind) {
    if (search_kind == kSearchSerial) return SerialPortsOfPortFolder();
    return LibraryUnitSearch(search_kind);
}

TransDestination CompleteFromName(const RegistrationRow& row, uint16_t default_port) {
    TransDestination d;
    d.name = row.name;
    d.ht.cradle_type = static_cast<uint16_t>(row.type);
    d.selected = 0;
    switch (row.type) {
        case kCradleUsb:
        case kCradleCom:
        case kCradleModem:
            // A negative number would wrap in the cast, -1 to 65535, so it becomes port 0 instead.
            d.ht.port_no = static_cast<uint16_t>(std::max(0, ComNumberOf(row.name)));
            break;
        case kCradleLan:
            d.ht.port_no = default_port;
            SetAddress(d.ht, row.name);
            break;
        case kCradleWireless:
            d.ht.port_no = default_port;
            // A wireless row may carry a free name; only a dotted IPv4 name doubles as the
            // address.
            SetAddress(d.ht, IsDottedIpv4(row.name) ? row.name : QString::fromLatin1(kNoAddress));
            break;
        default:
            break;
    }
    return d;
}

// The result has the members and the order of units. With A and B in the list and B and C as
// units, it holds the old B with its own port and selection, then C as the unit gives it; A is
// dropped.
std::vector<TransDestination> ApplyUnits(const std::vector<TransDestination>& list,
                                         const std::vector<TransDestination>& units) {
    std::vector<TransDestination> applied;
    applied.reserve(units.size());
    for (const TransDestination& unit : units) {
        const auto old = std::find_if(list.begin(), list.end(),
                                      [&](const TransDestination& e) { return Matches(e, unit); });
        if (old == list.end()) {
            applied.push_back(unit);
            continue;
        }
        TransDestination kept = *old;
        // In a serial and modem pair the old entry's name and type differ from the unit's, so both
        // are taken from the unit.
        kept.name = unit.name;
        kept.ht.cradle_type = unit.ht.cradle_type;
        applied.push_back(std::move(kept));
    }
    return applied;
}

CUnitRegistrationModel::CUnitRegistrationModel(CHxrTransferDoc& doc, Mode mode,
                                               uint16_t default_port, UnitSearch search)
    : doc_(doc), mode_(mode), default_port_(default_port), search_(std::move(search)) {
    for (const TransDestination& d : doc_.data().term_set.destinations) {
        if (IsModeType(mode_, d.ht.cradle_type)) rows_.push_back({d.name, d.ht.cradle_type});
    }
}

QString CUnitRegistrationModel::Caption() const {
    return Text(mode_ == kUsb ? kUsbCaptionText : kWirelessCaptionText);
}

// Apply keeps the rows of this mode and the destinations of the other, so a type that neither mode
// takes drops out of the lists.
bool CUnitRegistrationModel::IsModeType(Mode mode, int type) {
    if (mode == kWireless) return type == kCradleWireless;
    return type == kCradleUsb || type == kCradleCom || type == kCradleModem || type == kCradleLan;
}

bool CUnitRegistrationModel::SearchAgain() {
    if (!SearchShown()) return false;
    const auto found = [&](int kind) {
        return search_ ? search_(kind) : std::vector<HXCOMM_HTInfo>{};
    };
    // 1. Modem rows and LAN rows stay aside; plain serial and USB rows go.
    const QString modem_prefix = ModemPrefix();
    std::vector<RegistrationRow> modems;
    std::vector<RegistrationRow> lans;
    for (const RegistrationRow& row : rows_) {
        if (row.name.startsWith(modem_prefix)) {
            modems.push_back(row);
        } else if (!row.name.startsWith(QLatin1String("COM")) &&
                   !row.name.startsWith(QLatin1String("USB"))) {
            lans.push_back(row);
        }
    }
    std::vector<RegistrationRow> rows;
    // 2. Serial ports; a port a modem row stands for stays that modem row.
    for (const HXCOMM_HTInfo& port : found(kSearchSerial)) {
        // A modem row comes back only if its port is found again; otherwise it is dropped.
        const auto modem = std::find_if(modems.begin(), modems.end(), [&](const auto& m) {
            return ComNumberOf(m.name) == port.port_no;
        });
        if (modem != modems.end()) {
            rows.push_back({modem->name, kCradleModem});
        } else {
            rows.push_back({ComName(port.port_no), kCradleCom});
        }
    }
    // 3. USB units.
    for (const HXCOMM_HTInfo& unit : found(kSearchUsb)) {
        rows.push_back({UsbName(unit.port_no), kCradleUsb});
    }
    // 4. The kept LAN rows, then the LAN units not listed yet, at most kMaxLanUnits of them.
    int lan_count = 0;
    bool overflow = false;
    const auto add_lan = [&](const QString& name) {
        // Overflow means one more than fits: exactly kMaxLanUnits rows leave it false, and the
        // next one is not added but sets it.
        if (lan_count >= kMaxLanUnits) {
            overflow = true;
            return;
        }
        rows.push_back({name, kCradleLan});
        ++lan_count;
    };
    for (const RegistrationRow& lan : lans) add_lan(lan.name);
    // When the kept rows alone exceed the limit the LAN search is skipped, as nothing more could
    // be added.
    if (!overflow) {
        for (const HXCOMM_HTInfo& unit : found(kSearchLan)) {
            const QString address = AddressOf(unit);
            // This also sees units added earlier in the loop, so one that is found twice gets one
            // row, and a unit already listed cannot trip the limit.
            const bool listed = std::any_of(rows.begin(), rows.end(), [&](const auto& r) {
                return r.name.compare(address, Qt::CaseInsensitive) == 0;
            });
            if (listed) continue;
            add_lan(address);
            if (overflow) break;
        }
    }
    // 5. In destination order.
    std::vector<TransDestination> order;
    order.reserve(rows.size());
    for (const RegistrationRow& row : rows) order.push_back(CompleteFromName(row, default_port_));
    SortDestinations(order);
    rows_.clear();
    for (const TransDestination& d : order) rows_.push_back({d.name, d.ht.cradle_type});
    // The rows are replaced even on overflow; true tells the caller that some LAN entries were
    // left out.
    return overflow;
}

void CUnitRegistrationModel::ShowTooMany() {
    MessageBoxService(Text(kTooManyText), kMbOk, kIdOk);
}

bool CUnitRegistrationModel::Apply() {
    CParamData& data = doc_.data();
    std::vector<TransDestination> units;
    for (const RegistrationRow& row : rows_) units.push_back(CompleteFromName(row, default_port_));
    const Mode other = mode_ == kUsb ? kWireless : kUsb;
    // The other mode's destinations must be carried along, or ApplyUnits would remove them from
    // all five lists.
    for (const TransDestination& d : data.term_set.destinations) {
        if (IsModeType(other, d.ht.cradle_type)) {
            units.push_back(CompleteFromName({d.name, d.ht.cradle_type}, default_port_));
        }
    }
    SortDestinations(units);
    for (CCommonParam* block : std::initializer_list<CCommonParam*>{
             &data.term_set, &data.manual, &data.listen, &data.auto_comm[0], &data.auto_comm[1]}) {
        // Each block is merged with its own old list, so a unit can stay selected in one block and
        // not in another.
        block->destinations = ApplyUnits(block->destinations, units);
    }
    const ParamSaveResult saved = doc_.Save();
    if (!saved.ok()) {
        // The lists in memory have already changed, so the flag is set and closing the application
        // offers to save them again.
        doc_.SetModified(true);
        MessageBoxService(saved.message, kMbOk, kIdOk);
        return false;
    }
    doc_.SetModified(false);
    return true;
}

}  // namespace hxr::transfer
