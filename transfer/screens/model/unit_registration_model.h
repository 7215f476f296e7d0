// The communication unit registration dialog (139) without its widgets: the rows it lists for
// its mode, Search again over the units attached now, and OK, which rebuilds the registered unit
// list and applies it to every destination list of the settings before writing them.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "transfer/core/destination_list.h"
#include "transfer/core/trans_destination.h"

namespace hxr::transfer {

class CHxrTransferDoc;

// One row of the list: the display name and the port type (the row's item data).
struct RegistrationRow {
    QString name;
    int type = 0;

    bool operator==(const RegistrationRow&) const = default;
};

// The unit search of the dialog: serial ports (search kind 2) are the COMn entries of the port
// folder that are not USB units, since the library answers that kind with none; every other
// kind asks the library.
std::vector<HXCOMM_HTInfo> RegistrationUnitSearch(int search_kind);

// A destination entry made from a registration row: the port number (and address) read from its
// name, `default_port` for LAN and wireless units.
TransDestination CompleteFromName(const RegistrationRow& row, uint16_t default_port);

// `list` rebuilt as `units` in their order: an entry that matches an old one (same name and
// type, or the serial and modem rows of one COM port) keeps the old entry's selected flag, port
// number, address and the rest of its record; the others are unselected.
std::vector<TransDestination> ApplyUnits(const std::vector<TransDestination>& list,
                                         const std::vector<TransDestination>& units);

class CUnitRegistrationModel {
  public:
    enum Mode : int { kUsb = 0, kWireless = 1 };

    static constexpr int kDialogId = 139;
    static constexpr int kList = 1126;
    static constexpr int kListLabel = 1152;
    static constexpr int kSearchButton = 1123;
    static constexpr int kOkButton = 1088;
    static constexpr int kCancelButton = 2;
    static constexpr int kNote = 1144;
    static constexpr int kNoteText = 112;
    static constexpr int kWirelessCaptionText = 61204;
    static constexpr int kUsbCaptionText = 61205;
    static constexpr int kWaitText = 61265;
    static constexpr int kTooManyText = 7041;
    // At most this many LAN units are listed by Search again.
    static constexpr int kMaxLanUnits = 64;

    // Opens on the registered units of the mode's types, in stored order. `default_port` is
    // DefLanPort in USB mode and DefRfPort in wireless mode. doc outlives the model.
    CUnitRegistrationModel(CHxrTransferDoc& doc, Mode mode, uint16_t default_port,
                           UnitSearch search = RegistrationUnitSearch);

    Mode mode() const { return mode_; }
    uint16_t default_port() const { return default_port_; }
    QString Caption() const;
    // 1123 is there in USB mode only.
    bool SearchShown() const { return mode_ == kUsb; }
    // Whether a port type is listed in a mode.
    static bool IsModeType(Mode mode, int type);

    const std::vector<RegistrationRow>& rows() const { return rows_; }

    // 1123: the modem and LAN rows are kept, serial ports, USB units and LAN units are asked
    // for now; sorted. Too many LAN units: 7041 after the list is shown (the caller refreshes
    // on the return value first). Returns whether the LAN units overflowed.
    bool SearchAgain();
    // The 7041 notice of an overflowed search.
    static void ShowTooMany();

    // OK without the wait window: the new unit list (the rows, then the registered units of the
    // other mode), completed from the names and sorted, applied to the five destination lists;
    // the settings file is written and the modified flag cleared. When the file cannot be
    // written the lists stay applied, the settings stay modified and the reason is shown.
    bool Apply();

  private:
    CHxrTransferDoc& doc_;
    Mode mode_;
    uint16_t default_port_;
    UnitSearch search_;
    std::vector<RegistrationRow> rows_;
};

}  // namespace hxr::transfer
