// The listen screen (screen 3) without its widgets: the listening settings as the user edits
// them, their checks, save and reset, the destination list with its check marks, the buttons,
// the communication-state look and the leave-after-communication rule. The widget shows what the
// model holds, hands it the user's input and refreshes on `changed`.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "transfer/core/trans_destination.h"
#include "transfer/screens/model/comm_screen_models.h"
#include "transfer/screens/model/destination_part_model.h"

namespace hxr::transfer {

using ListenRow = DestinationRow;

// The screen's values besides the list, as the controls show them.
struct ListenFields {
    bool auto_startup = false;        // 1080
    bool modem_mode_enable = false;   // 1116
    bool auto_exit = false;           // AutoExitOnListening (not shown)
    QString recv_dir;                 // 1069
    QString send_dir;                 // 1077
    bool exist_sub_recv_dir = false;  // 1071
    int same_file_policy = 0;         // 1073-1075: 0 append, 1 new name, 2 overwrite
};

class CListenCommModel : public QObject, public CListenScreenModel {
    Q_OBJECT

  public:
    // Communication-state pictures.
    static constexpr int kArtIdle = 170;
    static constexpr int kArtCommunicating = 171;
    static constexpr int kArtConnecting = 172;
    static constexpr int kArtDisconnecting = 173;
    static constexpr int kArtListening = 174;
    // The list's menu commands and registration modes (the destination part's).
    static constexpr int kCmdCheckAll = CDestinationPartModel::kCmdCheckAll;
    static constexpr int kCmdUncheckAll = CDestinationPartModel::kCmdUncheckAll;
    static constexpr int kCmdAddLanUnit = CDestinationPartModel::kCmdAddLanUnit;
    static constexpr int kCmdAddUnit = CDestinationPartModel::kCmdAddUnit;
    static constexpr int kRegisterUsb = CDestinationPartModel::kRegisterUsb;
    static constexpr int kRegisterLan = CDestinationPartModel::kRegisterLan;

    using Folder = CDestinationPartModel::Folder;
    static constexpr Folder kReceiveFolder = CDestinationPartModel::kReceiveFolder;
    static constexpr Folder kSendFolder = CDestinationPartModel::kSendFolder;
    using FolderBrowser = CDestinationPartModel::FolderBrowser;
    // Whether the main window takes input now (no modal dialog over it).
    using WindowEnabled = std::function<bool()>;

    CListenCommModel(CHxrTransferDoc& doc, CHxrTransferView& view);
    ~CListenCommModel() override;

    void SetFolderBrowser(FolderBrowser browser) { part_.SetFolderBrowser(std::move(browser)); }
    void SetWindowEnabled(WindowEnabled enabled) { window_enabled_ = std::move(enabled); }

    // IScreen.
    void OnShow() override { LoadFromSettings(); }
    bool Validate() override;
    void Collect() override { CollectIntoSettings(); }
    void OnCommState(int value) override;
    void ReloadDestinations() override;

    // Copies the listen block into the screen (folders as stored; an empty one stays empty),
    // rebuilds the list in stored order and clears the modified flag.
    void LoadFromSettings();
    // Writes the screen's values into the listen block (not to disk).
    void CollectIntoSettings();
    // Validate, collect, write the settings file, clear the modified flag; false after one
    // message.
    bool Save();
    // Starts the listen controller on the block and disables Start.
    void Start();

    // The destination list, folders and same-file part (shared with the automatic page).
    CDestinationPartModel& part() { return part_; }

    // The controls. Each change marks the settings modified.
    ListenFields fields() const;
    void SetAutoStartup(bool on);
    void SetModemModeEnable(bool on);
    void SetRecvDir(const QString& folder);
    void SetSendDir(const QString& folder);
    void SetExistSubRecvDir(bool on);
    void SetSameFilePolicy(int policy);
    // 1116 is shown only when ModemMode is 1.
    bool ModemBoxShown() const;

    const std::vector<ListenRow>& rows() const { return part_.rows(); }
    // A click on a row toggles its check mark.
    void ToggleRow(int row) { part_.ToggleRow(row); }
    void SetRowChecked(int row, bool on) { part_.SetRowChecked(row, on); }

    // Menu 182: open and close raise and lower the pop-up counter; commands 32775-32778.
    void MenuOpened() { part_.MenuOpened(); }
    void MenuClosed() { part_.MenuClosed(); }
    void OnMenuCommand(int command) { part_.OnMenuCommand(command); }
    // Registration of communication units in `mode`, keeping the user's check marks.
    void AddUnits(int mode) { part_.AddUnits(mode); }

    // Buttons.
    void OnStartButton();                                   // 1006
    void OnStopButton();                                    // 1033
    void OnSaveButton();                                    // 1048
    void OnDeleteButton();                                  // 1051
    void OnTopButton();                                     // 1050
    void OnBrowse(Folder which) { part_.OnBrowse(which); }  // 1070, 1078

    // The look of the communication state.
    int StateArt() const { return state_art_; }
    bool StartShown() const { return start_shown_; }
    bool StartEnabled() const { return start_enabled_; }
    bool StopShown() const { return !start_shown_; }
    bool StartRequested() const { return start_requested_; }
    int LastState() const { return last_state_; }

    // A communication in listening mode has ended (2074): leaves the application when so
    // configured.
    void OnCommunicationEnded();

  signals:
    // Values, rows or the state look changed: the widget shows them again.
    void changed();
    // A transfer error notice to open (2038).
    void notice(const QString& text);

  protected:
    void OnSessionEnded() override { OnCommunicationEnded(); }
    void OnTransferNotice(const QString& text) override { emit notice(text); }

  private:
    void Modified();

    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    CDestinationPartModel part_;
    bool auto_startup_ = false;
    bool modem_mode_enable_ = false;
    bool auto_exit_ = false;
    WindowEnabled window_enabled_;
    bool start_requested_ = false;
    int last_state_ = -1;
    int state_art_ = kArtIdle;
    bool start_shown_ = true;
    bool start_enabled_ = true;
};

}  // namespace hxr::transfer
