// Destination lists: adding the communication units found now, and the order lists are kept in.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "hxcomm.h"
#include "transfer/core/trans_destination.h"

namespace hxr::transfer {

// What a unit search finds for a library search kind (1 USB units, 2 serial ports, 4 LAN units).
using UnitSearch = std::function<std::vector<HXCOMM_HTInfo>(int search_kind)>;

// The library's hxcommSearchCradle and hxcommGetCradleNext; a kind it refuses finds nothing.
std::vector<HXCOMM_HTInfo> LibraryUnitSearch(int search_kind);

// The kinds of MergeFoundUnits.
enum MergeKind : int {
    kMergeUsb = 1,     // search kind 1, named "USB(COM%d)"
    kMergeSerial = 2,  // search kind 2, named "COM%d"
    kMergeLan = 3,     // search kind 4, named by the unit's address
};

// Appends, unselected, each unit the search finds that the list does not have yet: an entry of
// the same type with the same name (without case), and for serial ports also a modem entry on
// that port number. The caller sorts afterwards.
void MergeFoundUnits(std::vector<TransDestination>& list, int kind, const UnitSearch& search);

// Stable order: by port type (a modem entry as a serial port, an unknown type last); USB units
// by the number in "(COM" ... ")", serial ports by their COM number; other entries by their
// dotted IPv4 address, names that are not addresses after them in byte order.
void SortDestinations(std::vector<TransDestination>& list);

// The four numbers of a dotted IPv4 address "a.b.c.d": each 1 to 3 decimal digits, at most 255;
// nullopt for any other text.
std::optional<std::array<int, 4>> DottedIpv4(const QString& text);
bool IsDottedIpv4(const QString& text);

// Names of entries.
QString ComName(int com);                    // "COM3"
QString UsbName(int com);                    // "USB(COM3)"
QString ModemName(const QString& com_name);  // text 109 applied to "COM3": "MODEM(COM3)"
// The port number of a modem entry's name: the digits from character 9 up to ")"; -1 when the
// name is too short to hold one.
int ModemPortNumber(const QString& name);

}  // namespace hxr::transfer
