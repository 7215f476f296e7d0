// The command editor (dialog 144): one send, receive, rename or delete command of an automatic
// setting's command list. The model holds the fields as typed, says which controls the type
// shows, turns a file chosen in the send or receive folder into the PC file name, checks on OK
// and stores the command back; the widget shows it.
#pragma once

#include <QString>

#include "transfer/core/file_cmd.h"

namespace hxr::transfer {

class CInputFileNameDlgModel {
  public:
    static constexpr int kDialogId = 144;
    // Edit limits (characters).
    static constexpr int kTerminalNameLimit = 255;
    static constexpr int kPcNameLimit = 260;
    // Texts of the browse step and of the arrow.
    static constexpr int kTextBrowseFilter = 61271;
    static constexpr int kTextBrowseTitle = 3006;
    static constexpr int kTextArrowUp = 61269;
    static constexpr int kTextArrowDown = 61270;

    // The setting's folders and their live subfolder-per-terminal-ID flags.
    struct Folders {
        QString send_folder;
        QString receive_folder;
        bool send_subfolder = false;
        bool receive_subfolder = false;
    };

    // The controls a type shows; arrow_text is 0 for an empty arrow.
    struct Shown {
        bool terminal_name = false;  // 1134/1135
        bool pc_name = false;        // 1136/1137
        bool new_name = false;       // 1139/1138
        bool arrow = false;          // 1140
        bool browse = false;         // 1118
        int arrow_text = 0;
    };
    static Shown ShownFor(int type);

    explicit CInputFileNameDlgModel(Folders folders);

    // Takes the command's type and names; a command of no editable type starts as a send.
    void Load(const CFileCmd& command);

    int type() const { return type_; }
    void SetType(int type);
    Shown shown() const { return ShownFor(type_); }
    // The arrow's text for the current type (empty for delete).
    QString ArrowText() const;

    const QString& terminal_name() const { return terminal_name_; }
    const QString& pc_name() const { return pc_name_; }
    const QString& new_name() const { return new_name_; }
    void SetTerminalName(const QString& name) { terminal_name_ = name; }
    void SetPcName(const QString& name) { pc_name_ = name; }
    void SetNewName(const QString& name) { new_name_ = name; }

    // Where the file dialog of button 1118 opens: the send folder for a send, else the
    // receive folder.
    QString BrowseFolder() const;
    // A file the user chose there. Outside the folder: 7101 (send) or 7102 (receive) and
    // nothing changes. Inside: the rest of its path (without the terminal-ID subfolder when
    // the folder has one per terminal) becomes the PC file name, with "\" separators, and an
    // empty terminal file name gets a proposal. False after a message.
    bool ChooseFile(const QString& path);
    // The message ChooseFile would show for `path` (0 when it takes it).
    int ChooseFileError(const QString& path) const;

    // The OK button: the checks of the type, in order; the first failure shows its message,
    // leaves every field as typed and answers false. On success the fields hold the names as
    // they will be stored ("/" made "\").
    bool Accept();
    // The message Accept would show (0 when it accepts); changes nothing.
    int AcceptError() const;

    // Writes the type and names into the command, clearing the names the type does not use.
    void StoreInto(CFileCmd& command) const;

  private:
    // The checks of the type on the fields; on success the names hold their stored form.
    int Check(QString& terminal, QString& pc, QString& renamed) const;
    int CheckSendReceive(QString& terminal, QString& pc) const;
    int CheckRename(QString& terminal, QString& renamed) const;
    int CheckDelete(QString& terminal) const;

    Folders folders_;
    int type_ = kCmdSend;
    QString terminal_name_;
    QString pc_name_;
    QString new_name_;
};

// How a screen model opens the editor: the widgets run it modally, tests with a stand-in. True
// when the user left it with OK (the model then holds the accepted fields).
class ICommandEditorRunner {
  public:
    virtual ~ICommandEditorRunner() = default;
    virtual bool Run(CInputFileNameDlgModel& model) = 0;
};

}  // namespace hxr::transfer
