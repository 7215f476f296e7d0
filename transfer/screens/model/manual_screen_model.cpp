// The manual screen's own logic: the destinations, both lists and folders, the user's actions
// and the requests they start.
#include "transfer/screens/model/manual_screen_model.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "transfer/core/block_run_setup.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/name_checks.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/destination_part_model.h"
#include "transfer/screens/model/send_folder_dialog_model.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextParentItem = 8500;     // "..\"
constexpr int kTextCurrentItem = 8501;    // ".\"
constexpr int kTextOverwrite = 7016;      // "%1 already exists; overwrite?"
constexpr int kTextDeleteSelected = 193;  // "delete the selected files?"
constexpr int kTextTopPressed = 9057;

// The PC side of a manual run: the user confirmed every overwrite (7016) before a receive.
constexpr int kOverwritePolicy = 2;

const QChar kTermSep = u'\\';

// The system's own text for an errno value.
QString SystemErrorText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

void ShowSystemError(int err) {
    MessageBoxService(SystemErrorText(err), kMbOk, kIdOk);
}

QString WithTerminalSeparator(QString folder) {
    folder.replace(u'/', kTermSep);
    // An empty folder becomes a lone separator, which ResetTerminalList takes as the top; "a/b"
    // becomes "a\b\".
    if (!folder.endsWith(kTermSep)) folder += kTermSep;
    return folder;
}

// Control characters of a terminal entry are shown as their pictures, never interpreted.
QString Shown(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x20) {
            // The pictures lie in the order of the codes from U+2400, so a line feed (0x0A)
            // becomes U+240A.
            out += QChar(0x2400 + c.unicode());
        } else if (c.unicode() == 0x7F) {
            // Delete lies outside that run and has its own picture.
            out += QChar(0x2421);
        } else {
            out += c;
        }
    }
    return out;
}

bool ContainsIgnoringCase(const QStringList& list, const QString& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const QString& s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
}

// The display name of an entry up to its first blank.
QString NameKey(const QString& text) {
    // "AB 1" and "AB 2" both give "AB"; a text that starts with a blank gives an empty key.
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

// A drop-down item's destination against a stored entry: same name (up to the first blank) and
// type, or the serial and modem forms of one COM port.
bool SameDestination(const TransDestination& item, const TransDestination& entry) {
    const int item_type = item.ht.cradle_type;
    const int entry_type = entry.ht.cradle_type;
    if (item_type == entry_type && NameKey(item.name) == NameKey(entry.name)) return true;
    return IsSerialModemPair(item.name, item_type, entry.name, entry_type);
}

}  // namespace

// Hands the controller's reports to the model, which keeps the queues and the look of the screen.
class CManualTransferModel::ScreenController : public CManualController {
  public:
    ScreenController(CParamData& data, CHxrTransferView& view, CManualTransferModel& model)
        : CManualController(data, &view, view.link_library()), model_(model) {}

  protected:
    void OnConnected(CFileTransThread* /*worker*/, int result) override {
        model_.OnConnected(result);
    }
    void OnExecuted(CFileTransThread* worker, int result) override {
        model_.OnExecuted(worker, result);
    }
    // The worker's id and result are dropped: the model treats every end of a thread alike.
    void OnThreadEnded(uint64_t /*worker_id*/, int /*result*/) override { model_.OnCommEnded(); }
    void OnNotice(const QString& text) override { emit model_.notice(text); }

  private:
    CManualTransferModel& model_;
};

// The controller is built for the base's constructor, before this model's own members exist, so
// its constructor may only keep the reference to the model and not call it.
CManualTransferModel::CManualTransferModel(CHxrTransferDoc& doc, CHxrTransferView& view)
    : CManualScreenModel(doc, view, std::make_unique<ScreenController>(doc.data(), view, *this)),
      doc_(doc),
      view_(view) {
    ResetTerminalList();
}

CManualTransferModel::~CManualTransferModel() = default;

// Takes the same lock that guards open_dialog_ in AskSendFolder, so callers must not already hold
// it.
int CManualTransferModel::last_state() const {
    std::lock_guard hold(lock_);
    return last_state_;
}

void CManualTransferModel::Reload() {
    // From here on OnViewDestroy may write the screen's values back into the block.
    loaded_ = true;
    FillDestinations();
    const CManualCommParam& block = doc_.data().manual;
    pc_folder_ = WithTrailingSeparator(block.recv_dir);
    pc_text_ = pc_folder_;
    // A failed listing leaves the old files in place, and they would then stand under the wrong
    // folder.
    if (!ListPcFolder(pc_folder_)) pc_files_.clear();
    // While workers exist, the terminal folder and list belong to the running connection and stay
    // as they are.
    if (!controller().HasWorkers()) {
        term_folder_ = WithTerminalSeparator(block.remote_dir);
        ResetTerminalList();
    }
    doc_.SetModified(false);
    emit changed();
}

void CManualTransferModel::FillDestinations() {
    items_.clear();
    item_index_ = -1;
    const std::vector<TransDestination>& list = doc_.data().manual.destinations;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TransDestination& d = list[i];
        const QString type = DestinationTypeText(d.ht.cradle_type);
        const QString text = type.isEmpty() ? d.name : QStringLiteral("%1 (%2)").arg(d.name, type);
        items_.push_back(ManualDestinationItem{text, static_cast<int>(i), d});
        // If several entries are marked as selected, the last one wins.
        if (d.selected == 1) item_index_ = static_cast<int>(items_.size()) - 1;
    }
    // With nothing marked the first entry is taken; an empty list leaves -1, no destination.
    if (item_index_ < 0 && !items_.empty()) item_index_ = 0;
}

void CManualTransferModel::SortIgnoringCase(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case compare equal above; the exact comparison gives them a
        // fixed order, "A.txt" before "a.txt", whatever order the folder was read in.
        return c != 0 ? c < 0 : a < b;
    });
}

void CManualTransferModel::SetDestinationIndex(int index) {
    // -1 is allowed and means no destination; any other index outside the list is ignored.
    if (index >= -1 && index < static_cast<int>(items_.size())) item_index_ = index;
}

void CManualTransferModel::Collect() {
    CManualCommParam& block = doc_.data().manual;
    block.recv_dir = pc_folder_;
    block.remote_dir = term_folder_;
    const ManualDestinationItem* chosen =
        item_index_ >= 0 ? &items_[static_cast<std::size_t>(item_index_)] : nullptr;
    // Several entries can match the chosen item, since names count only up to the first blank; the
    // flag lets the first match alone be marked. With no item chosen, all marks are cleared.
    bool taken = false;
    for (TransDestination& d : block.destinations) {
        const bool match = chosen != nullptr && !taken && SameDestination(chosen->destination, d);
        d.selected = match ? 1 : 0;
        taken = taken || match;
    }
}

void CManualTransferModel::OnViewDestroy() {
    // A screen never shown holds nothing of its own; the block stays as it is.
    if (loaded_) Collect();
}

// Returns false without touching the files or the selection when the folder cannot be opened. The
// callers rely on this to stay with the previous folder.
bool CManualTransferModel::ListPcFolder(const QString& folder) {
    const QByteArray local = QFile::encodeName(folder);
    DIR* dir = ::opendir(local.constData());
    if (dir == nullptr) return false;
    QStringList files;
    const int dir_fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        struct stat st {};
        // The flag 0 follows symbolic links: a link to a regular file is listed, while folders and
        // links to nothing are left out.
        if (::fstatat(dir_fd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        files.append(QFile::decodeName(e->d_name));
    }
    ::closedir(dir);
    SortIgnoringCase(files);
    pc_files_ = files;
    // The selection holds row numbers, which would point at other files in the new list.
    pc_selected_.clear();
    return true;
}

void CManualTransferModel::ApplyPcFolder() {
    const QString typed = pc_text_;
    if (PcFolderError(typed) != 0) {
        pc_text_ = pc_folder_;
        ShowCheckMessage(kMsgWrongPcFolder);
        emit changed();
        return;
    }
    const QString folder = WithTrailingSeparator(typed);
    if (ListPcFolder(folder)) {
        // The folder in use changes only after its listing succeeded, so pc_folder_ and pc_files_
        // stay in step. Otherwise the previous folder is read again, which also refreshes its
        // files.
        pc_folder_ = folder;
    } else if (!ListPcFolder(pc_folder_)) {
        // The previous folder has gone as well.
        pc_files_.clear();
        pc_selected_.clear();
        ShowCheckMessage(kMsgWrongPcFolder);
    }
    // The text always returns to the folder in use, so an entry that could not be opened
    // disappears.
    pc_text_ = pc_folder_;
    emit changed();
}

void CManualTransferModel::RestorePcFolderText() {
    pc_text_ = pc_folder_;
    emit changed();
}

void CManualTransferModel::BrowsePcFolder() {
    if (!browser_) return;
    const std::optional<QString> chosen = browser_(pc_folder_);
    if (!chosen) return;
    const QString folder = WithTrailingSeparator(*chosen);
    // If the chosen folder cannot be listed, the old folder, its files and its selection all
    // remain.
    if (ListPcFolder(folder)) pc_folder_ = folder;
    pc_text_ = pc_folder_;
    emit changed();
}

QStringList CManualTransferModel::terminal_items() const {
    QStringList out;
    out.reserve(term_names_.size());
    // Only the display text changes. Rows match term_names_ one to one, and commands are built
    // from the unaltered names.
    for (const QString& name : term_names_) out.append(Shown(name));
    return out;
}

const std::vector<int>& CManualTransferModel::selection(ManualList list) const {
    return list == ManualList::kPc ? pc_selected_ : term_selected_;
}

void CManualTransferModel::SetSelection(ManualList list, std::vector<int> rows) {
    const int count =
        static_cast<int>(list == ManualList::kPc ? pc_files_.size() : term_names_.size());
    // Keeps the selection valid, sorted and free of duplicates: with five items, rows 3, 1, 3, 9
    // become 1, 3. DeleteKey needs the order, and the loops index the lists without a check of
    // their own.
    std::erase_if(rows, [count](int r) { return r < 0 || r >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    (list == ManualList::kPc ? pc_selected_ : term_selected_) = std::move(rows);
}

void CManualTransferModel::ResetTerminalList() {
    const bool top = term_folder_.isEmpty() || term_folder_ == QString(kTermSep);
    // Row 0 is this folder item and never an entry of the folder, so receive, delete and rename
    // all leave it out. An empty folder or a lone separator counts as the top and gets the
    // current-folder item.
    term_names_ = QStringList{Text(top ? kTextCurrentItem : kTextParentItem)};
    term_selected_.clear();
}

void CManualTransferModel::SetTerminalEntries(const std::vector<FoundEntry>& found) {
    QStringList folders;
    QStringList files;
    for (const FoundEntry& e : found) {
        QString name = e.name;
        // Entries may come with the folder in front: in "\DATA\", "\data\A.TXT" becomes "A.TXT".
        if (name.startsWith(term_folder_, Qt::CaseInsensitive))
            name = name.mid(term_folder_.size());
        while (name.endsWith(kTermSep)) name.chop(1);
        // Nothing is left of an entry that names the listed folder itself.
        if (name.isEmpty()) continue;
        if (e.info.attribute == 1) {
            // The separator at the end is the only mark of a folder in the list; IsFolderItem
            // tests for it.
            folders.append(name + kTermSep);
        } else {
            files.append(name);
        }
    }
    SortIgnoringCase(folders);
    SortIgnoringCase(files);
    // Puts row 0 back before the entries are added and clears the selection, whose rows belong to
    // the old list.
    ResetTerminalList();
    term_names_ += folders;
    term_names_ += files;
}

bool CManualTransferModel::IsFolderItem(int row) const {
    // Row 0 is excluded because its text ends with a separator too, although it is no entry.
    return row > 0 && row < term_names_.size() && term_names_[row].endsWith(kTermSep);
}

bool CManualTransferModel::Connected() {
    return controller().CommState() == kCommValueConnected;
}

void CManualTransferModel::SetTransferControls(bool on) {
    // Transfers need more than the request: a connection, and no disconnect under way. A command
    // that finishes during a disconnect therefore cannot switch them on again.
    transfer_active_ = on && Connected() && !disconnect_requested_;
    term_list_enabled_ = on;
}

void CManualTransferModel::ClearQueues() {
    sends_.clear();
    receives_.clear();
    deletes_.clear();
}

void CManualTransferModel::Connect() {
    Collect();
    CManualCommParam& block = doc_.data().manual;
    (void)doc_.SaveSection(CManualCommParam::kSection);
    // Collect and save have already run, so the policy set below does not reach the settings file
    // through them.
    doc_.SetModified(false);
    // Never stored for this block; every overwrite was confirmed by the user.
    block.same_file_policy = kOverwritePolicy;
    // Kept for ReceiveName, because the user may choose another PC folder during the connection.
    run_recv_folder_ = pc_folder_;
    // Transfers left over from an earlier connection must not run in this one.
    ClearQueues();
    connect_enabled_ = false;
    destination_enabled_ = false;
    term_list_enabled_ = false;
    disconnect_requested_ = false;
    // Comes after the flags are set, so that a report during the start is not overwritten by them.
    controller().Start();
    emit changed();
}

void CManualTransferModel::Disconnect() {
    SetTransferControls(false);
    // Set before the cancel, so that reports it causes already find the disconnect requested.
    disconnect_requested_ = true;
    emit changed();
    controller().CancelAll();
}

void CManualTransferModel::Run(const CFileCmd& cmd) {
    SetTransferControls(false);
    // Replaces the whole list, so one command runs at a time; the rest wait in the model's queues.
    // The controls are locked first and come back when a queue is found empty.
    controller().command_list().commands = {cmd};
    controller().ExecuteAll();
}

void CManualTransferModel::RunList(bool navigating) {
    navigating_ = navigating;
    CFileCmd cmd;
    cmd.kind = kCmdList;
    cmd.remote_file_name = term_folder_;
    Run(cmd);
}

std::optional<QString> CManualTransferModel::AskSendFolder() {
    if (runner_ == nullptr) return std::nullopt;
    CSelectDirDlgModel dialog;
    {
        std::lock_guard hold(lock_);
        // The dialog lives on this stack frame, so the pointer is valid only while Run lasts and
        // is cleared before the function returns.
        open_dialog_ = &dialog;
    }
    const int result = runner_->Run(dialog);
    {
        std::lock_guard hold(lock_);
        open_dialog_ = nullptr;
    }
    // Both the runner and the dialog must report Send; anything else counts as a cancel.
    if (result != CSelectDirDlgModel::kSend || dialog.result() != CSelectDirDlgModel::kSend) {
        return std::nullopt;
    }
    return dialog.folder();
}

QString CManualTransferModel::TerminalTarget(const QString& folder, const QString& name) const {
    // With "\DATA\" open, folder "SUB" and name "A.TXT" give "\DATA\SUB\A.TXT"; an empty folder
    // gives "\DATA\A.TXT".
    return folder.isEmpty() ? term_folder_ + name : term_folder_ + folder + kTermSep + name;
}

QString CManualTransferModel::ReceiveName(const QString& pc_path) const {
    // The worker receives below the folder it was given at connect; the PC folder may have
    // changed since.
    if (run_recv_folder_.isEmpty()) return pc_path;
    // If the run began in "/u/in/", "/u/in/a.txt" gives "a.txt" and "/u/out/a.txt" gives
    // "../out/a.txt".
    return QDir(run_recv_folder_).relativeFilePath(pc_path);
}

void CManualTransferModel::Send() {
    if (pc_selected_.empty() || !transfer_active_) return;
    for (int row : pc_selected_) {
        const QString& name = pc_files_[row];
        sends_.push_back(Transfer{pc_folder_ + name, term_folder_ + name});
    }
    // The whole selection is queued, but only its first file starts here.
    StartNextSend();
    emit changed();
}

void CManualTransferModel::SendToFolder() {
    if (pc_selected_.empty() || !transfer_active_) return;
    const std::optional<QString> folder = AskSendFolder();
    // Checked again because the connection can end while the dialog is open.
    if (!folder || !transfer_active_) {
        emit changed();
        return;
    }
    for (int row : pc_selected_) {
        const QString& name = pc_files_[row];
        sends_.push_back(Transfer{pc_folder_ + name, TerminalTarget(*folder, name)});
    }
    StartNextSend();
    emit changed();
}

void CManualTransferModel::DropFiles(const QStringList& paths) {
    if (!transfer_active_) return;
    std::optional<QString> folder;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isFile()) continue;
        // The folder is asked for once, at the first real file, and then holds for the whole drop.
        // A drop of folders alone asks nothing, and a cancel comes before anything is queued.
        if (!folder) {
            folder = AskSendFolder();
            if (!folder) {
                emit changed();
                return;
            }
        }
        sends_.push_back(
            Transfer{info.absoluteFilePath(), TerminalTarget(*folder, info.fileName())});
    }
    // The dialog may have outlasted the connection, and the queued files must not wait for a later
    // one.
    if (last_state() <= 256 || !Connected()) {
        sends_.clear();
    } else {
        StartNextSend();
    }
    emit changed();
}

void CManualTransferModel::StartNextSend() {
    if (sends_.empty()) {
        // An empty queue marks the end of the batch and gives the controls back.
        SetTransferControls(true);
        return;
    }
    const Transfer next = sends_.front();
    // Taken off before the run, so that the next call finds the file after this one.
    sends_.pop_front();
    CFileCmd cmd;
    cmd.kind = kCmdSend;
    cmd.local_file_name = next.pc;
    cmd.remote_file_name = next.terminal;
    Run(cmd);
}

void CManualTransferModel::Receive() {
    const bool other_than_first =
        std::any_of(term_selected_.begin(), term_selected_.end(), [](int r) { return r > 0; });
    if (!other_than_first || !transfer_active_) return;
    // The loop walks a copy, because the selection can change while a message box is open.
    const std::vector<int> rows = term_selected_;
    for (int row : rows) {
        if (row == 0 || IsFolderItem(row)) continue;
        const QString& item = term_names_[row];
        const QString local = item.mid(item.lastIndexOf(kTermSep) + 1);
        // A name that cannot be stored on the PC skips this file only; the rest of the selection
        // goes on.
        if (!IsReceivableLocalName(local)) {
            ShowCheckMessage(kMsgWrongFileName);
            continue;
        }
        // Case is ignored, so receiving "A.TXT" asks when "a.txt" is in the list. Any answer but
        // Yes skips the file.
        if (ContainsIgnoringCase(pc_files_, local) &&
            MessageBoxService(TextF(kTextOverwrite, {local}), kMbYesNo, kIdNo) != kIdYes) {
            continue;
        }
        receives_.push_back(Transfer{pc_folder_ + local, term_folder_ + item});
    }
    // The questions above let the connection go meanwhile.
    if (!Connected()) receives_.clear();
    // After a lost connection the queue is empty and this only resets the controls; transfers stay
    // off because Connected is false.
    StartNextReceive();
    emit changed();
}

void CManualTransferModel::StartNextReceive() {
    if (receives_.empty()) {
        SetTransferControls(true);
        return;
    }
    // Keeps both full paths after the queue has let the entry go; the command itself carries the
    // PC path relative to the run's folder.
    in_flight_ = receives_.front();
    receives_.pop_front();
    CFileCmd cmd;
    cmd.kind = kCmdReceive;
    cmd.remote_file_name = in_flight_.terminal;
    cmd.local_file_name = ReceiveName(in_flight_.pc);
    Run(cmd);
}

void CManualTransferModel::StartNextDelete() {
    if (deletes_.empty()) {
        SetTransferControls(true);
        return;
    }
    CFileCmd cmd;
    cmd.kind = kCmdDelete;
    cmd.remote_file_name = deletes_.front();
    deletes_.pop_front();
    Run(cmd);
}

void CManualTransferModel::DeleteKey(ManualList list) {
    const bool confirm = doc_.data().manual.confirm_delete == 1;
    if (list == ManualList::kPc) {
        if (pc_selected_.empty()) return;
        if (confirm && MessageBoxService(Text(kTextDeleteSelected), kMbYesNo, kIdNo) != kIdYes) {
            return;
        }
        bool all = true;
        const std::vector<int> rows = pc_selected_;
        QStringList kept = pc_files_;
        // Goes from the last row to the first, so that a removal does not shift the rows still to
        // come: for rows 1 and 3, row 3 goes first and 1 stays valid.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const QByteArray path = QFile::encodeName(pc_folder_ + pc_files_[*it]);
            if (::unlink(path.constData()) == 0) {
                kept.removeAt(*it);
            } else {
                // A file that could not be removed stays in the list, and the loop goes on with
                // the others.
                all = false;
                ShowSystemError(errno);
            }
        }
        pc_files_ = kept;
        pc_selected_.clear();
        // Success is reported only if every file went and the confirmation setting is on.
        if (all && confirm) MessageBoxService(Text(kTextDeleted), kMbOk, kIdOk);
        emit changed();
        return;
    }
    const bool other_than_first =
        std::any_of(term_selected_.begin(), term_selected_.end(), [](int r) { return r > 0; });
    if (!other_than_first) return;
    if (confirm && MessageBoxService(Text(kTextDeleteSelected), kMbYesNo, kIdNo) != kIdYes) {
        return;
    }
    // Checked after the question, during which the connection may have ended.
    if (!transfer_active_ || !Connected()) return;
    for (int row : term_selected_) {
        // Folder items are queued as well, with their separator at the end.
        if (row > 0) deletes_.push_back(term_folder_ + term_names_[row]);
    }
    StartNextDelete();
    emit changed();
}

void CManualTransferModel::RenameRequest(ManualList list) {
    std::vector<int>& selected = list == ManualList::kPc ? pc_selected_ : term_selected_;
    // Only one name can be edited at a time, and just one row may be selected.
    if (rename_.open || selected.size() != 1) return;
    const int row = selected.front();
    if (list == ManualList::kTerminal && (row == 0 || !transfer_active_ || IsFolderItem(row))) {
        return;
    }
    rename_ =
        ManualRename{true, list, row, list == ManualList::kPc ? pc_files_[row] : term_names_[row]};
    // Cleared while the edit is open; CloseRename selects the row again.
    selected.clear();
    emit renameOpened(static_cast<int>(list), row);
    emit changed();
}

void CManualTransferModel::RenameCancel() {
    if (rename_.open) CloseRename();
}

void CManualTransferModel::CloseRename() {
    const ManualRename was = rename_;
    // Reset before the signals go out, so that a cancel or commit they trigger finds no open
    // rename and does nothing.
    rename_ = ManualRename{};
    SetSelection(was.list, {was.row});
    emit renameClosed(static_cast<int>(was.list));
    emit changed();
}

void CManualTransferModel::RenameCommit(const QString& text) {
    if (!rename_.open) return;
    // An unchanged name sends no request and touches no file; the edit just closes.
    if (text != rename_.before) {
        if (rename_.list == ManualList::kTerminal) {
            CommitTerminalRename(text);
        } else {
            CommitPcRename(text);
        }
    }
    // A started terminal rename has closed the edit itself; this closes it after a PC rename, a
    // refused name or an unchanged one.
    if (rename_.open) CloseRename();
}

void CManualTransferModel::CommitTerminalRename(const QString& text) {
    if (!PassOrShow(TerminalRenameError(text))) return;
    if (!Connected()) return;
    // Copied first, because CloseRename empties rename_.
    const QString before = rename_.before;
    CloseRename();
    CFileCmd cmd;
    cmd.kind = kCmdRename;
    cmd.remote_file_name = term_folder_ + before;
    cmd.new_file = term_folder_ + text;
    Run(cmd);
}

void CManualTransferModel::CommitPcRename(const QString& text) {
    if (!PassOrShow(PcRenameError(text))) return;
    const QString before = rename_.before;
    // A rename here would replace an existing file; Windows hosts refuse instead, and so do we
    // (names compared without case, the file itself aside).
    const bool taken = std::any_of(pc_files_.begin(), pc_files_.end(), [&](const QString& s) {
        // Leaves the file itself out, so that "a.txt" can become "A.txt".
        return s != before && s.compare(text, Qt::CaseInsensitive) == 0;
    });
    const QByteArray from = QFile::encodeName(pc_folder_ + before);
    const QByteArray to = QFile::encodeName(pc_folder_ + text);
    struct stat st {};
    // The lstat also finds what the list leaves out, such as folders and broken links. A change of
    // case alone skips it, since a file system that ignores case would find the file itself.
    if (taken || (::lstat(to.constData(), &st) == 0 && text.compare(before, Qt::CaseInsensitive))) {
        ShowSystemError(EEXIST);
        return;
    }
    // Something may appear under the new name after the checks; with this flag the kernel then
    // fails with EEXIST instead of replacing it.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        ShowSystemError(errno);
        return;
    }
    // Changed in place without sorting again, so the row still names this file when CloseRename
    // selects it.
    pc_files_[rename_.row] = text;
}

void CManualTransferModel::OpenTerminalItem() {
    if (term_selected_.size() != 1) return;
    const int row = term_selected_.front();
    if (row == 0) {
        TerminalFolderUp();
    } else if (IsFolderItem(row)) {
        GoToFolder(term_folder_ + term_names_[row]);
    }
}

void CManualTransferModel::TerminalFolderUp() {
    QString trimmed = term_folder_;
    if (trimmed.endsWith(kTermSep)) trimmed.chop(1);
    // "\A\B\" is trimmed to "\A\B", cut at 2, and gives "\A\". The top "\" is trimmed to nothing,
    // has no cut and stays where it is.
    const qsizetype cut = trimmed.lastIndexOf(kTermSep);
    if (cut < 0) return;
    const QString parent = trimmed.left(cut + 1);
    if (parent == term_folder_) return;
    GoToFolder(parent);
}

void CManualTransferModel::GoToFolder(const QString& folder) {
    if (!transfer_active_) return;
    // The new folder is set before the request, because RunList takes it from term_folder_.
    term_folder_ = WithTerminalSeparator(folder);
    RunList(true);
    emit changed();
}

void CManualTransferModel::TopButton() {
    if (view_.ConfirmLeaveComm() != 1) return;
    // Folders and destination go into the block before the section is saved, and only once leaving
    // is confirmed.
    Collect();
    (void)doc_.SaveSection(CManualCommParam::kSection);
    doc_.SetModified(false);
    view_.ShowScreen(kScreenLauncher);
    LogWrite(kLogDetail, 0, Text(kTextTopPressed));
}

}  // namespace hxr::transfer
