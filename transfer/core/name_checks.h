// Checks of the names and folders the user types: terminal file names, PC file names, local
// folders, and the rename, send-to-folder and folder fields of the screens.
//
// Every check has a silent form that answers the number of the message its first failure
// shows (0 when the input passes), so a screen can test, and a showing form that puts that one
// message up (OK box through MessageBoxService) and answers whether the input passed. No check
// changes its input.
//
// Terminal names use "\" as separator and are checked byte-wise in the wire code page (lead
// bytes are skipped together with their trail byte, so a CP932 trail byte 0x5C is no "\"). A
// name that code page cannot hold fails as a wrong name (61222). Local paths use "/": a leading
// "/" is the root, and "\" and ":" are refused in local names (terminals and Windows hosts
// cannot take them). Local lengths count UTF-8 bytes as the link library does.
//
// The texts of every message these checks show are catalogued with the dialogs: 61222, 7024,
// 7026, 7005, 7101, 7102, 7107, 7032, 7033, 7004, 7029, 7031 and 7030.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace hxr::transfer {

// Message numbers.
inline constexpr int kMsgWrongFileName = 61222;  // "入力されたファイル名に誤りがあります。"
inline constexpr int kMsgBadFileName = 7024;  // same text; trailing "\" and rename checks
inline constexpr int kMsgTerminalNameTooLong = 7026;
inline constexpr int kMsgSpecifyFileName = 7005;
inline constexpr int kMsgNotInSendFolder = 7101;
inline constexpr int kMsgNotInReceiveFolder = 7102;
inline constexpr int kMsgWrongFolderName = 7107;  // send-to-folder dialog
inline constexpr int kMsgWrongPcFolder = 7032;    // the manual screen's PC folder
inline constexpr int kMsgSpecifyDestination = 7033;
inline constexpr int kMsgSpecifyReceiveFolder = 7004;
inline constexpr int kMsgWrongReceiveFolder = 7029;
inline constexpr int kMsgSpecifySendFolder = 7031;
inline constexpr int kMsgWrongSendFolder = 7030;

// Longest terminal file name (wire bytes).
inline constexpr int kMaxTerminalNameBytes = 255;
// Longest local path the link library takes (UTF-8 bytes); a PC file name must fit it.
inline constexpr int kMaxLocalPathBytes = 259;
// Longest local file name the file system takes (UTF-8 bytes).
inline constexpr int kMaxLocalNameBytes = 255;

// Shows message `number` in an OK box; always false, so a check can end with it.
bool ShowCheckMessage(int number);
// Shows `number` unless it is 0; true when it is 0.
bool PassOrShow(int number);
// A number outside its range: 7003 with the bounds in an OK box; always false.
inline constexpr int kMsgOutOfRange = 7003;
bool ShowRangeMessage(int low, int high);

// The text in the wire code page; nullopt when that code page cannot hold every character.
std::optional<std::string> TerminalBytes(const QString& name);

// Terminal file name: 1 to 255 bytes, not only spaces, dots and "\", no leading space, none of
// * ? " < > |, no ":" but as the second byte, no control character or 0x7F (61222); no
// trailing single-byte "\" (7024).
int TerminalFileNameError(const QString& name);
bool CheckTerminalFileName(const QString& name);

// PC file name relative to a folder, as stored in a command: "\" and "/" both separate. "/" +
// the name (separators made "/") must be well formed and hold no "." or ".." component
// (61222); at most kMaxLocalPathBytes and no trailing separator (7024).
int PcFileNameError(const QString& name);
bool CheckPcFileName(const QString& name);

// Syntax of a local folder or file path; shows nothing. A leading "/" is skipped; the rest must
// not be empty, hold none of \ * ? " < > | : nor a control character or 0x7F, consist only of
// spaces and dots, or begin with a space.
bool IsFolderPathWellFormed(const QString& path);

// The screens' folder check: not empty, its absolute path at most kMaxLocalPathBytes and an
// existing directory, no reserved device name component, well formed.
bool IsUsableFolder(const QString& path);

// The destination and folder checks of the listen and automatic screens, in their order: no
// rows or no checked row (7033), receive folder empty (7004) or unusable (7029), send folder
// empty (7031) or unusable (7030).
int DestinationFoldersError(int row_count, int checked_count, const QString& receive_folder,
                            const QString& send_folder);

// The manual screen's PC folder: not empty, an existing directory, no reserved device name
// component (7032).
int PcFolderError(const QString& path);

// New name of a terminal file renamed in place: empty (7005); else none of " * : < > ? | \ /,
// no control character or 0x7F, fewer than 256 wire bytes, not only dots and spaces (7024); a
// name the wire code page cannot hold (61222).
int TerminalRenameError(const QString& new_name);

// New name of a PC file renamed in place: empty (7005); else none of " * / : < > ? \ |, no
// control character or 0x7F, 1 to kMaxLocalNameBytes, not only spaces and dots, no leading
// space (7024).
int PcRenameError(const QString& new_name);

// The send-to-folder dialog's folder: "/" becomes "\", trailing "\" go; empty is accepted (the
// current terminal folder). A leading "\" or a name failing the terminal file name check gives
// 7107.
struct SendFolderName {
    int error = 0;   // 0 or kMsgWrongFolderName
    QString folder;  // the folder to use when error is 0 (no trailing "\")
};
SendFolderName NormalizeSendFolderName(const QString& text);

// The part of `path` below `folder` ("/" separators), comparing canonical absolute paths
// exactly (folders differing only by case are different); nullopt when the path does not exist
// or does not lie below the folder.
std::optional<QString> PathBelowFolder(const QString& path, const QString& folder);

// Whether a file name a terminal listed may become a local file name: not empty, not "." or
// "..", no "/" and no control character.
bool IsReceivableLocalName(const QString& name);

}  // namespace hxr::transfer
