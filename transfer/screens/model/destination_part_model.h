// The destination part shared by the listen screen and the automatic destinations page: the
// destination list with its check marks and menu (unit registration keeps the user's marks),
// the receive and send folders with their subfolder boxes, and the same-file policy. It loads
// from and collects into one settings block, checks its values in a fixed order and marks the
// settings modified at every change.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "transfer/core/param_blocks.h"
#include "transfer/core/trans_destination.h"

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;

// One row of the destination list: the entry it stands for and its check mark.
struct DestinationRow {
    TransDestination entry;
    bool checked = false;

    const QString& name() const { return entry.name; }
    int type() const { return entry.ht.cradle_type; }
};

// The type column's text of a port type (61206-61209; empty for any other type).
QString DestinationTypeText(int type);
// A row's key for finding it again after the list is rebuilt: name followed by type text.
QString DestinationKey(const QString& name, int type);
// The number after the letters "COM" in a name ("COM3" and "MODEM(COM3)" give 3); -1 when none.
int ComNumberOf(const QString& name);
// Whether a serial row and a modem row (either way round) are the same COM port.
bool IsSerialModemPair(const QString& name_a, int type_a, const QString& name_b, int type_b);

// The part's values besides the list, as the controls show them.
struct DestinationFields {
    QString recv_dir;                 // 1069
    QString send_dir;                 // 1077
    bool exist_sub_recv_dir = false;  // 1071
    bool exist_sub_send_dir = false;  // 1079 (the automatic page only)
    int same_file_policy = 0;         // 1073-1075: 0 append, 1 new name, 2 overwrite
};

class CDestinationPartModel : public QObject {
    Q_OBJECT

  public:
    // Commands of the list's menu 182 (32777: registration in LAN mode, no menu item).
    static constexpr int kCmdCheckAll = 32775;
    static constexpr int kCmdUncheckAll = 32776;
    static constexpr int kCmdAddLanUnit = 32777;
    static constexpr int kCmdAddUnit = 32778;
    // Registration modes of the unit registration dialog.
    static constexpr int kRegisterUsb = 0;
    static constexpr int kRegisterLan = 1;

    enum Folder { kReceiveFolder, kSendFolder };
    // Picks a folder starting at `current`; nullopt when cancelled.
    using FolderBrowser = std::function<std::optional<QString>(const QString& current)>;
    // The block's destination entries as the settings hold them now (read again after units
    // were registered).
    using EntrySource = std::function<const std::vector<TransDestination>&()>;
    // A subfolder box was clicked: the owner's extra effect.
    using SubfolderHook = std::function<void(Folder which, bool on)>;

    CDestinationPartModel(CHxrTransferDoc& doc, CHxrTransferView& view, EntrySource entries);
    ~CDestinationPartModel() override;

    void SetFolderBrowser(FolderBrowser browser) { browser_ = std::move(browser); }
    void SetSubfolderHook(SubfolderHook hook) { subfolder_hook_ = std::move(hook); }

    // Copies the block's folders (as stored; an empty one stays empty), subfolder flags, policy
    // and destinations (in stored order) into the part. The modified flag is left alone.
    void Load(const CCommonParam& block);
    // Rebuilds the rows from the entry source, marks as stored.
    void ReloadRows();
    // No rows or none checked (7033), receive folder empty (7004) or wrong (7029), send folder
    // empty (7031) or wrong (7030); false after that one message.
    bool Validate();
    // Writes the part's values into `block` (not to disk). Each row takes the block's entry of
    // the same name and type (or the serial/modem entry of its COM number) with all its fields
    // and the row's mark; a row without one becomes a new unselected entry of type and name.
    void Collect(CCommonParam& block) const;

    // The controls. Each change marks the settings modified.
    const DestinationFields& fields() const { return fields_; }
    void SetRecvDir(const QString& folder);
    void SetSendDir(const QString& folder);
    void SetExistSubRecvDir(bool on);
    void SetExistSubSendDir(bool on);
    void SetSameFilePolicy(int policy);
    void OnBrowse(Folder which);  // 1070, 1078

    const std::vector<DestinationRow>& rows() const { return rows_; }
    int CheckedCount() const;
    // A click on a row toggles its check mark.
    void ToggleRow(int row);
    void SetRowChecked(int row, bool on);

    // Menu 182: open and close raise and lower the pop-up counter; commands 32775-32778.
    void MenuOpened();
    void MenuClosed();
    void OnMenuCommand(int command);
    // Registration of communication units in `mode`; on OK the rows are read again and each is
    // checked when it was checked before (by key, or as the serial/modem row of the same COM
    // number). The modified flag stays as it was before the dialog.
    void AddUnits(int mode);

  signals:
    // Values or rows changed: the widgets show them again.
    void changed();

  private:
    void Modified();
    void FillRows(const std::vector<TransDestination>& entries);

    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    EntrySource entries_;
    FolderBrowser browser_;
    SubfolderHook subfolder_hook_;
    DestinationFields fields_;
    std::vector<DestinationRow> rows_;
};

}  // namespace hxr::transfer
