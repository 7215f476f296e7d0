/*
 * Holds an editable copy of a settings block's destinations, folders, subfolder flags and
 * same-file policy. Load fills the copy, the setters and menu commands change it, and Collect
 * writes it back into a block; nothing here saves to disk. User edits end in Modified, which flags
 * the document and emits changed, while loading and unit registration emit changed alone so that
 * they do not count as edits. Rows are matched to entries by name and type, with a serial row and
 * a modem row on one COM number treated as the same port.
 */
#include "transfer/screens/model/destination_part_model.h"

#include <algorithm>
#include <utility>

#include "transfer/core/name_checks.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextCom = 61206;
constexpr int kTextUsb = 61207;
constexpr int kTextLan = 61208;
constexpr int kTextWireless = 61209;

// Folders as the blocks store them: with a trailing separator, an empty one left empty.
QString StoredFolder(const QString& folder) {
    // Adding a slash to an empty folder would turn "nothing chosen" into the root "/". "C:/data"
    // becomes "C:/data/", and a folder that already ends in a slash is returned as is.
    if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
    return folder + u'/';
}

}  // namespace

QString DestinationTypeText(int type) {
    switch (type) {
        case kCradleUsb:
            return Text(kTextUsb);
        // The three serial types share one text, so DestinationKey cannot tell them apart: rows of
        // the same name with any of these types get the same key.
        case kCradleCom:
        case kCradleModemListen:
        case kCradleModem:
            return Text(kTextCom);
        case kCradleLan:
            return Text(kTextLan);
        case kCradleWireless:
            return Text(kTextWireless);
        default:
            return {};
    }
}

QString DestinationKey(const QString& name, int type) {
    return name + DestinationTypeText(type);
}

int ComNumberOf(const QString& name) {
    const qsizetype at = name.indexOf(QStringLiteral("COM"));
    if (at < 0) return -1;
    qsizetype i = at + 3;
    // Stays -1 until a digit is read, so "COM" with nothing after it counts as having no number,
    // while "COM0" gives 0.
    int number = -1;
    // The bound keeps a long run of digits from overflowing the int: the last value to pass is
    // 99999, which grows to at most 999999. "COM12)" goes from -1 to 1 to 12 and stops at the
    // bracket.
    while (i < name.size() && name[i].isDigit() && number < 100000) {
        number = (number < 0 ? 0 : number * 10) + name[i].digitValue();
        ++i;
    }
    return number;
}

bool IsSerialModemPair(const QString& name_a, int type_a, const QString& name_b, int type_b) {
    const bool pair = (type_a == kCradleCom && type_b == kCradleModem) ||
                      (type_a == kCradleModem && type_b == kCradleCom);
    if (!pair) return false;
    const int com = ComNumberOf(name_a);
    // Without the first test, two names that hold no number would both give -1 and count as the
    // same port.
    return com >= 0 && com == ComNumberOf(name_b);
}

CDestinationPartModel::CDestinationPartModel(CHxrTransferDoc& doc, CHxrTransferView& view,
                                             EntrySource entries)
    : doc_(doc), view_(view), entries_(std::move(entries)) {}

CDestinationPartModel::~CDestinationPartModel() = default;

void CDestinationPartModel::Modified() {
    doc_.SetModified(true);
    emit changed();
}

void CDestinationPartModel::FillRows(const std::vector<TransDestination>& entries) {
    rows_.clear();
    rows_.reserve(entries.size());
    // Only a stored 1 checks the row; other values leave it unchecked.
    for (const TransDestination& entry : entries) rows_.push_back({entry, entry.selected == 1});
}

void CDestinationPartModel::Load(const CCommonParam& block) {
    fields_.recv_dir = StoredFolder(block.recv_dir);
    fields_.send_dir = StoredFolder(block.send_dir);
    fields_.exist_sub_recv_dir = block.exist_sub_recv_dir == 1;
    fields_.exist_sub_send_dir = block.exist_sub_send_dir == 1;
    // A stored policy outside 0 to 2 is pulled to the nearer end, so 7 loads as 2 and -1 as 0.
    fields_.same_file_policy = std::clamp(block.same_file_policy, 0, 2);
    FillRows(block.destinations);
    emit changed();
}

void CDestinationPartModel::ReloadRows() {
    // Without an entry source the present rows stay, but changed is still emitted.
    if (entries_) FillRows(entries_());
    emit changed();
}

int CDestinationPartModel::CheckedCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [](const DestinationRow& r) { return r.checked; }));
}

bool CDestinationPartModel::Validate() {
    // The folders are checked as the fields hold them; a typed one gets its trailing separator
    // only in Collect.
    return PassOrShow(DestinationFoldersError(static_cast<int>(rows_.size()), CheckedCount(),
                                              fields_.recv_dir, fields_.send_dir));
}

void CDestinationPartModel::Collect(CCommonParam& block) const {
    // Built aside because the search below still reads the block's old destinations; they are
    // replaced only at the end.
    std::vector<TransDestination> list;
    list.reserve(rows_.size());
    for (const DestinationRow& row : rows_) {
        const auto same = [&](const TransDestination& e) {
            return (e.name == row.name() && e.ht.cradle_type == row.type()) ||
                   IsSerialModemPair(e.name, e.ht.cradle_type, row.name(), row.type());
        };
        const auto found = std::find_if(block.destinations.begin(), block.destinations.end(), same);
        TransDestination entry;
        if (found != block.destinations.end()) {
            // Copying the whole entry keeps the settings that the row does not edit. For a
            // serial/modem match the block's name and type are kept, not the row's.
            entry = *found;
            entry.selected = row.checked ? 1 : 0;
        } else {
            entry.ht.cradle_type = static_cast<uint16_t>(row.type());
            entry.name = row.name();
            entry.selected = 0;
        }
        list.push_back(std::move(entry));
    }
    block.recv_dir = StoredFolder(fields_.recv_dir);
    block.send_dir = StoredFolder(fields_.send_dir);
    block.exist_sub_recv_dir = fields_.exist_sub_recv_dir ? 1 : 0;
    block.exist_sub_send_dir = fields_.exist_sub_send_dir ? 1 : 0;
    block.same_file_policy = fields_.same_file_policy;
    block.destinations = std::move(list);
}

void CDestinationPartModel::SetRecvDir(const QString& folder) {
    // Setting the same text again is not an edit. This also ends the round trip when a listener of
    // changed writes the shown text back.
    if (folder == fields_.recv_dir) return;
    fields_.recv_dir = folder;
    Modified();
}

void CDestinationPartModel::SetSendDir(const QString& folder) {
    if (folder == fields_.send_dir) return;
    fields_.send_dir = folder;
    Modified();
}

void CDestinationPartModel::SetExistSubRecvDir(bool on) {
    fields_.exist_sub_recv_dir = on;
    // The hook runs before Modified, so the owner's extra effect is in place when listeners of
    // changed read the state.
    if (subfolder_hook_) subfolder_hook_(kReceiveFolder, on);
    Modified();
}

void CDestinationPartModel::SetExistSubSendDir(bool on) {
    fields_.exist_sub_send_dir = on;
    if (subfolder_hook_) subfolder_hook_(kSendFolder, on);
    Modified();
}

void CDestinationPartModel::SetSameFilePolicy(int policy) {
    fields_.same_file_policy = std::clamp(policy, 0, 2);
    Modified();
}

void CDestinationPartModel::OnBrowse(Folder which) {
    if (!browser_) return;
    const QString& current = which == kReceiveFolder ? fields_.recv_dir : fields_.send_dir;
    const std::optional<QString> chosen = browser_(current);
    if (!chosen) return;
    // A browsed folder gets its separator at once, unlike a typed one. A cancelled browse has
    // already returned and leaves the modified flag alone.
    const QString folder = StoredFolder(*chosen);
    if (which == kReceiveFolder) {
        fields_.recv_dir = folder;
    } else {
        fields_.send_dir = folder;
    }
    Modified();
}

void CDestinationPartModel::ToggleRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    SetRowChecked(row, !rows_[static_cast<size_t>(row)].checked);
}

void CDestinationPartModel::SetRowChecked(int row, bool on) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<size_t>(row)].checked = on;
    Modified();
}

void CDestinationPartModel::MenuOpened() {
    doc_.RaisePopup();
}

void CDestinationPartModel::MenuClosed() {
    doc_.LowerPopup();
}

void CDestinationPartModel::OnMenuCommand(int command) {
    switch (command) {
        case kCmdCheckAll:
        case kCmdUncheckAll:
            // One loop serves both commands, and Modified follows once for the whole list, not
            // once per row.
            for (DestinationRow& row : rows_) row.checked = command == kCmdCheckAll;
            Modified();
            break;
        case kCmdAddUnit:
            AddUnits(kRegisterUsb);
            break;
        case kCmdAddLanUnit:
            AddUnits(kRegisterLan);
            break;
        default:
            break;
    }
}

// Runs the registration dialog, rebuilds the rows from the entry source and carries the user's
// check marks over to them.
void CDestinationPartModel::AddUnits(int mode) {
    // Holds copies of name and type, since rebuilding clears the rows they come from. Only checked
    // rows are kept, so finding a match is enough to check a new row.
    std::vector<std::pair<QString, int>> remembered;
    for (const DestinationRow& row : rows_) {
        if (row.checked) remembered.emplace_back(row.name(), row.type());
    }
    // Taken before the dialog runs, so that whatever registration does to the flag can be undone
    // after OK.
    const bool was_modified = doc_.IsModified();
    if (!view_.RunUnitRegistration(mode)) return;
    doc_.SetModified(was_modified);
    // The view has its screens reload their lists; read them here too, so the part holds the
    // new list whoever owns it.
    if (entries_) FillRows(entries_());
    for (DestinationRow& row : rows_) {
        const QString key = DestinationKey(row.name(), row.type());
        // Replaces the stored mark that FillRows has just set, so unsaved marks win. If "COM3" was
        // checked as serial and comes back as the modem "MODEM(COM3)", the keys differ but the
        // shared number 3 checks it; a unit that matches nothing starts unchecked.
        row.checked = std::any_of(remembered.begin(), remembered.end(), [&](const auto& r) {
            return DestinationKey(r.first, r.second) == key ||
                   IsSerialModemPair(r.first, r.second, row.name(), row.type());
        });
    }
    // Emitted directly, because Modified would set the flag that was just restored.
    emit changed();
}

}  // namespace hxr::transfer
