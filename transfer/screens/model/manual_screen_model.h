// The manual screen (screen 2) without its widgets: one terminal connected by hand, its folders
// browsed, files sent, received, renamed and deleted on either side. One request is in flight at
// a time; the send, receive and delete queues are fed one request per finished one. The widget
// shows what the model holds, hands it the user's input and refreshes on `changed`.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "transfer/screens/model/comm_screen_models.h"

namespace hxr::transfer {

class CSelectDirDlgModel;
class ISendFolderDialogRunner;

// The two lists of the screen.
enum class ManualList : int { kPc = 0, kTerminal = 1 };

// The communication-state pictures.
inline constexpr int kStateArtIdle = 170;
inline constexpr int kStateArtCommunicating = 171;
inline constexpr int kStateArtConnecting = 172;
inline constexpr int kStateArtDisconnecting = 173;
inline constexpr int kStateArtListening = 174;

// One item of the destination drop-down: its text and the index of its manual-block entry.
struct ManualDestinationItem {
    QString text;
    int entry = -1;
    TransDestination destination;  // the entry as it was when the list was filled
};

// The in-place rename while it is open.
struct ManualRename {
    bool open = false;
    ManualList list = ManualList::kPc;
    int row = -1;
    QString before;  // the name before the edit
};

class CManualTransferModel : public QObject, public CManualScreenModel {
    Q_OBJECT

  public:
    // Folder pickers of the PC folder: the chosen folder, nullopt when cancelled.
    using FolderBrowser = std::function<std::optional<QString>(const QString& current)>;

    // doc and view outlive the model.
    CManualTransferModel(CHxrTransferDoc& doc, CHxrTransferView& view);
    ~CManualTransferModel() override;

    // How the dialogs open (not owned; the widget's, or a test's stand-in). Without a runner
    // the send-to-folder dialog counts as cancelled, without a browser Browse does nothing.
    void SetSendFolderRunner(ISendFolderDialogRunner* runner) { runner_ = runner; }
    void SetFolderBrowser(FolderBrowser browser) { browser_ = std::move(browser); }

    // IScreen.
    void OnShow() override { Reload(); }
    void Collect() override;
    void OnCommState(int value) override;
    void OnViewDestroy() override;
    void ReloadDestinations() override { Reload(); }

    // Fills the destinations, lists the PC folder of RecvDir, takes RemoteDir as the terminal
    // folder and clears the modified flag.
    void Reload();

    // Destination drop-down (1060).
    const std::vector<ManualDestinationItem>& destination_items() const { return items_; }
    int destination_index() const { return item_index_; }
    void SetDestinationIndex(int index);

    // PC side: the folder edit (1054) as typed, the accepted folder (with a trailing "/"), its
    // files and the selected rows.
    const QString& pc_folder_text() const { return pc_text_; }
    const QString& pc_folder() const { return pc_folder_; }
    const QStringList& pc_files() const { return pc_files_; }
    void SetPcFolderText(const QString& text) { pc_text_ = text; }
    // Enter in the edit: the typed folder is checked and listed (7032 and the previous value
    // back when it is wrong).
    void ApplyPcFolder();
    // Leaving the edit without Enter: the accepted folder comes back.
    void RestorePcFolderText();
    // Browse (1055).
    void BrowsePcFolder();

    // Terminal side: the current folder (with a trailing "\"), the items as shown (the first is
    // the parent item; control characters shown as pictures) and the raw names behind them.
    const QString& terminal_folder() const { return term_folder_; }
    QStringList terminal_items() const;
    const QStringList& terminal_names() const { return term_names_; }

    // Selection of a list, rows in list order.
    const std::vector<int>& selection(ManualList list) const;
    void SetSelection(ManualList list, std::vector<int> rows);

    // What the controls show.
    bool connect_visible() const { return !disconnect_visible_; }
    bool disconnect_visible() const { return disconnect_visible_; }
    bool connect_enabled() const { return connect_enabled_; }
    bool destination_enabled() const { return destination_enabled_; }
    bool terminal_list_enabled() const { return term_list_enabled_; }
    // 1056, 1065, 1057 and the acceptance of dropped files.
    bool transfer_controls_active() const { return transfer_active_; }
    int state_art() const { return state_art_; }
    int last_state() const;
    const ManualRename& rename() const { return rename_; }
    // Pending work of the queues.
    std::size_t queued_sends() const { return sends_.size(); }
    std::size_t queued_receives() const { return receives_.size(); }
    std::size_t queued_deletes() const { return deletes_.size(); }

    // Buttons.
    void Connect();
    void Disconnect();
    void Send();          // 1056
    void SendToFolder();  // 1065
    void Receive();       // 1057
    void TopButton();     // 1050
    // Files dropped on the screen (local paths); ignored unless the transfer controls are on.
    void DropFiles(const QStringList& paths);

    // List keys and clicks.
    void DeleteKey(ManualList list);
    // F2 or a click on the selected item: opens the rename when it applies.
    void RenameRequest(ManualList list);
    void RenameCancel();
    // The rename box lost the focus (to anything but the screen) with `text`.
    void RenameCommit(const QString& text);
    // Double-click, Enter or Open on the terminal list.
    void OpenTerminalItem();
    // Backspace in the terminal list.
    void TerminalFolderUp();

  signals:
    // Anything shown changed.
    void changed();
    // The rename box opens over `row` of `list` with its text selected, or closes again (and
    // the focus goes back to the list).
    void renameOpened(int list, int row);
    void renameClosed(int list);
    // A list is to take the focus.
    void focusList(int list);
    // A transfer error notice to open (2038).
    void notice(const QString& text);

  private:
    static constexpr int kTextDeleted = 126;  // "the selected files were deleted"
    class ScreenController;
    friend class ScreenController;
    struct Transfer {
        QString pc;        // local path
        QString terminal;  // terminal path
    };

    // Controller replies (after the base handling).
    void OnConnected(int result);
    void OnExecuted(CFileTransThread* worker, int result);
    void OnCommEnded();

    bool ListPcFolder(const QString& folder);
    void FillDestinations();
    void SetTerminalEntries(const std::vector<FoundEntry>& found);
    void ResetTerminalList();
    void SetTransferControls(bool on);
    bool Connected();
    void ClearQueues();
    void Run(const CFileCmd& cmd);
    void RunList(bool navigating);
    void GoToFolder(const QString& folder);
    void StartNextSend();
    void StartNextReceive();
    void StartNextDelete();
    // The send-to-folder dialog; nullopt when cancelled, else the folder ("" for the current).
    std::optional<QString> AskSendFolder();
    QString TerminalTarget(const QString& folder, const QString& name) const;
    // A local path as the connected worker's receive folder sees it.
    QString ReceiveName(const QString& pc_path) const;
    void CommitTerminalRename(const QString& text);
    void CommitPcRename(const QString& text);
    void CloseRename();
    bool IsFolderItem(int row) const;
    static void SortIgnoringCase(QStringList& names);

    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    ISendFolderDialogRunner* runner_ = nullptr;
    FolderBrowser browser_;

    std::vector<ManualDestinationItem> items_;
    int item_index_ = -1;
    QString pc_text_;
    QString pc_folder_;
    QStringList pc_files_;
    QString term_folder_ = QStringLiteral("\\");
    QStringList term_names_;
    std::vector<int> pc_selected_;
    std::vector<int> term_selected_;

    std::deque<Transfer> sends_;
    std::deque<Transfer> receives_;
    std::deque<QString> deletes_;
    bool transfer_active_ = false;
    bool disconnect_requested_ = false;
    bool navigating_ = false;
    bool show_deleted_notice_ = false;
    ManualRename rename_;
    bool loaded_ = false;      // Reload ran: the screen shows the block's values
    QString run_recv_folder_;  // the receive folder the connected worker was given
    Transfer in_flight_;       // the receive running now

    bool disconnect_visible_ = false;
    bool connect_enabled_ = true;
    bool destination_enabled_ = true;
    bool term_list_enabled_ = false;
    int state_art_ = kStateArtIdle;

    // The last state and the open send-to-folder dialog.
    mutable std::mutex lock_;
    int last_state_ = -1;
    CSelectDirDlgModel* open_dialog_ = nullptr;
};

}  // namespace hxr::transfer
