/*
 * Builds and orders the list of destinations a user can pick from. MergeFoundUnits runs a unit
 * search, gives each hit its display name and appends those the list does not hold;
 * SortDestinations then puts the whole list in order. Both rely on the names: ports and addresses
 * are read back out of the name text, so a change in how names are formed also changes matching
 * and sorting. No state is kept between calls.
 */
#include "transfer/core/destination_list.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

// Leading decimal digits of text from `pos` (atoi-like: none gives 0, an overflow stops).
long LeadingNumber(const QString& text, qsizetype pos) {
    // The size test comes before each digit is taken, so a long run of digits ends after ten
    // significant ones. "COM12)" read from 3 gives 12, and a `pos` at or past the end gives 0.
    long value = 0;
    for (qsizetype i = pos; i < text.size() && value < 1000000000L; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') break;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The dotted IPv4 address of a name as "%03d.%03d.%03d.%03d"; empty when it is not one.
QByteArray AddressKey(const QString& name) {
    const std::optional<std::array<int, 4>> octets = DottedIpv4(name);
    if (!octets) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%03d.%03d.%03d.%03d", (*octets)[0], (*octets)[1],
                  (*octets)[2], (*octets)[3]);
    return QByteArray(text);
}

// Fields that do not apply to a port type keep their defaults, so they tie in Less and the next
// field decides.
struct SortKey {
    int group = 0;       // port type, a modem entry as a serial port
    long number = 0;     // USB and serial entries
    int text_class = 0;  // other entries: 0 address, 1 any other name
    QByteArray text;
};

SortKey KeyOf(const TransDestination& d) {
    SortKey k;
    const int type = d.ht.cradle_type;
    k.group = type == kCradleModem ? kCradleCom : type;
    if (type == kCradleUsb) {
        const qsizetype at = d.name.indexOf(QLatin1String("(COM"));
        // "USB(COM12)" gives 12; a name without "(COM" gives 0 and sorts first in its group.
        k.number = at < 0 ? 0 : LeadingNumber(d.name, at + 4);
    } else if (type == kCradleModem) {
        // A name too short for a port number gives -1, raised to 0 here so that it ties with
        // serial entries without a number.
        k.number = std::max(0, ModemPortNumber(d.name));
    } else if (type == kCradleCom) {
        k.number = d.name.startsWith(QLatin1String("COM")) ? LeadingNumber(d.name, 3) : 0;
    } else {
        k.text = AddressKey(d.name);
        if (k.text.isEmpty()) {
            k.text_class = 1;
            k.text = d.name.toUtf8();
        }
    }
    return k;
}

bool Less(const SortKey& a, const SortKey& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.number != b.number) return a.number < b.number;
    if (a.text_class != b.text_class) return a.text_class < b.text_class;
    return a.text < b.text;
}

bool Present(const std::vector<TransDestination>& list, int type, const QString& name, int com) {
    for (const TransDestination& d : list) {
        if (d.ht.cradle_type == type && d.name.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
        // A modem occupies its serial port, so a found COM3 is not added beside "MODEM(COM3)".
        if (type == kCradleCom && d.ht.cradle_type == kCradleModem &&
            ModemPortNumber(d.name) == com) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::array<int, 4>> DottedIpv4(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4) return std::nullopt;
    std::array<int, 4> octets{};
    for (int i = 0; i < 4; ++i) {
        const QString& part = parts[i];
        // split keeps empty parts, so "1..2.3" has four parts and is refused here. The length
        // limit also keeps toInt from overflowing.
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        for (QChar c : part) {
            if (c < u'0' || c > u'9') return std::nullopt;
        }
        octets[size_t(i)] = part.toInt();
        if (octets[size_t(i)] > 255) return std::nullopt;
    }
    return octets;
}

bool IsDottedIpv4(const QString& text) {
    return DottedIpv4(text).has_value();
}

std::vector<HXCOMM_HTInfo> LibraryUnitSearch(int search_kind) {
    std::vector<HXCOMM_HTInfo> units;
    int count = 0;
    // The search must come first, as hxcommGetCradleNext then hands out its results one by one
    // until it returns something other than 1.
    if (hxcommSearchCradle(search_kind, &count) != HXCOMM_OK) return units;
    HXCOMM_HTInfo unit{};
    while (hxcommGetCradleNext(&unit) == 1) units.push_back(unit);
    return units;
}

QString ComName(int com) {
    return QStringLiteral("COM%1").arg(com);
}

QString UsbName(int com) {
    return QStringLiteral("USB(COM%1)").arg(com);
}

QString ModemName(const QString& com_name) {
    return TextF(109, {com_name});
}

// Only the length is checked, not the "MODEM(COM" prefix, so callers test the entry's type first.
// In "MODEM(COM3)" the 3 stands at index 9.
int ModemPortNumber(const QString& name) {
    constexpr qsizetype kDigitsAt = 9;  // after "MODEM(COM"
    if (name.size() <= kDigitsAt) return -1;
    return static_cast<int>(LeadingNumber(name, kDigitsAt));
}

void MergeFoundUnits(std::vector<TransDestination>& list, int kind, const UnitSearch& search) {
    int search_kind = 0;
    int type = 0;
    switch (kind) {
        case kMergeUsb:
            search_kind = 1;
            type = kCradleUsb;
            break;
        case kMergeSerial:
            search_kind = 2;
            type = kCradleCom;
            break;
        case kMergeLan:
            search_kind = 4;
            type = kCradleLan;
            break;
        default:
            return;
    }
    // Calling an empty std::function would throw, so a missing search adds nothing.
    if (!search) return;
    for (const HXCOMM_HTInfo& unit : search(search_kind)) {
        QString name;
        if (type == kCradleUsb) {
            name = UsbName(unit.port_no);
        } else if (type == kCradleCom) {
            name = ComName(unit.port_no);
        } else {
            // The address may fill its array without an ending zero, so the length is bounded by
            // the array size.
            name = QString::fromUtf8(
                unit.ip_address,
                static_cast<qsizetype>(strnlen(unit.ip_address, sizeof unit.ip_address)));
        }
        // The list being tested already holds the units added in this loop, so a unit reported
        // twice is added once.
        if (Present(list, type, name, unit.port_no)) continue;
        TransDestination d;
        d.ht = unit;
        // The type comes from the merge kind, not from the library's record, because Present and
        // KeyOf both go by it.
        d.ht.cradle_type = static_cast<uint16_t>(type);
        d.name = name;
        d.selected = 0;
        list.push_back(std::move(d));
    }
}

void SortDestinations(std::vector<TransDestination>& list) {
    // Keys are built once per entry and indices are sorted instead of entries, so names are not
    // parsed again at each comparison.
    std::vector<SortKey> keys;
    keys.reserve(list.size());
    for (const TransDestination& d : list) keys.push_back(KeyOf(d));
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Less(keys[a], keys[b]); });
    std::vector<TransDestination> sorted;
    sorted.reserve(list.size());
    for (size_t i : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

}  // namespace hxr::transfer
