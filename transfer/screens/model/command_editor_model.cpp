/*
 * Holds one file command while it is edited: Load takes it from a CFileCmd, the setters and
 * ChooseFile change it, Accept checks it and StoreInto writes it back. The type decides which
 * names are needed, which checks run and which folder is browsed. The checks work on copies and
 * turn slashes into backslashes there, so Accept replaces the held names only when all checks
 * pass. StoreInto belongs after a successful Accept, as it checks nothing itself.
 */
#include "transfer/screens/model/command_editor_model.h"

#include <utility>

#include "transfer/core/name_checks.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

bool IsEditableType(int type) {
    return type >= kCmdSend && type <= kCmdDelete;
}

QString Slashed(QString name) {
    return name.replace(u'/', u'\\');
}

// 7026 for a terminal name of more than 255 wire bytes. A name the wire code page cannot hold
// has no wire length: the name check after this one refuses it.
int TerminalLengthError(const QString& name) {
    const auto bytes = TerminalBytes(name);
    return bytes && bytes->size() > size_t(kMaxTerminalNameBytes) ? kMsgTerminalNameTooLong : 0;
}

// The terminal file name proposed for a PC file name: "\" + the name, a program image
// (".MOT", ".XHO") renamed to ".APP" when sent.
QString ProposedTerminalName(const QString& pc_name, bool sending) {
    QString name = pc_name;
    if (sending) {
        const qsizetype dot = name.lastIndexOf(u'.');
        const qsizetype separator = name.lastIndexOf(u'\\');
        // Both positions are -1 when absent. For "prog.mot" the dot at 4 lies behind -1, giving
        // "\prog.APP" in the end; in "v1.mot\data" the dot at 2 lies before the separator at 6, so
        // it belongs to a folder and the name stays.
        if (dot > separator) {
            const QString extension = name.mid(dot + 1);
            if (extension.compare(u"MOT", Qt::CaseInsensitive) == 0 ||
                extension.compare(u"XHO", Qt::CaseInsensitive) == 0) {
                name = QStringLiteral("%1.APP").arg(name.left(dot));
            }
        }
    }
    return u'\\' + name;
}

}  // namespace

CInputFileNameDlgModel::Shown CInputFileNameDlgModel::ShownFor(int type) {
    switch (type) {
        case kCmdSend:
            return {true, true, false, true, true, kTextArrowUp};
        case kCmdReceive:
            return {true, true, false, true, true, kTextArrowDown};
        case kCmdRename:
            return {true, false, true, true, false, kTextArrowDown};
        default:
            return {true, false, false, false, false, 0};
    }
}

CInputFileNameDlgModel::CInputFileNameDlgModel(Folders folders) : folders_(std::move(folders)) {}

void CInputFileNameDlgModel::Load(const CFileCmd& command) {
    // An unknown type is edited as a send, and SetType ignores such values, so the switches on
    // type_ can treat their default as delete.
    type_ = IsEditableType(command.kind) ? command.kind : kCmdSend;
    terminal_name_ = command.remote_file_name;
    pc_name_ = command.local_file_name;
    new_name_ = command.new_file;
}

void CInputFileNameDlgModel::SetType(int type) {
    if (IsEditableType(type)) type_ = type;
}

QString CInputFileNameDlgModel::ArrowText() const {
    const int text = shown().arrow_text;
    return text ? Text(text) : QString();
}

QString CInputFileNameDlgModel::BrowseFolder() const {
    return type_ == kCmdSend ? folders_.send_folder : folders_.receive_folder;
}

int CInputFileNameDlgModel::ChooseFileError(const QString& path) const {
    if (PathBelowFolder(path, BrowseFolder())) return 0;
    return type_ == kCmdSend ? kMsgNotInSendFolder : kMsgNotInReceiveFolder;
}

bool CInputFileNameDlgModel::ChooseFile(const QString& path) {
    const bool sending = type_ == kCmdSend;
    const auto below = PathBelowFolder(path, BrowseFolder());
    if (!below) return ShowCheckMessage(ChooseFileError(path));
    QString rest = *below;
    if (sending ? folders_.send_subfolder : folders_.receive_subfolder) {
        // This looks for '/', so it must run before Slashed: "0001/data/a.txt" becomes
        // "data/a.txt". With no '/' the index is -1, and mid(0) keeps the whole name.
        rest = rest.mid(rest.indexOf(u'/') + 1);  // the terminal-ID folder
    }
    pc_name_ = Slashed(rest);
    // A name already entered is kept. The proposal needs pc_name_ with backslashes, by which it
    // tells a folder's dot from the extension's.
    if (terminal_name_.isEmpty()) terminal_name_ = ProposedTerminalName(pc_name_, sending);
    return true;
}

int CInputFileNameDlgModel::CheckSendReceive(QString& terminal, QString& pc) const {
    if (terminal.isEmpty() || pc.isEmpty()) return kMsgSpecifyFileName;
    if (const int e = TerminalLengthError(terminal)) return e;
    // Written to the caller's copies before the name checks, so these see the same backslashed
    // text that Accept stores.
    terminal = Slashed(terminal);
    pc = Slashed(pc);
    if (const int e = TerminalFileNameError(terminal)) return e;
    return PcFileNameError(pc);
}

int CInputFileNameDlgModel::CheckRename(QString& terminal, QString& renamed) const {
    if (terminal.isEmpty() || renamed.isEmpty()) return kMsgSpecifyFileName;
    if (const int e = TerminalLengthError(renamed)) return e;
    terminal = Slashed(terminal);
    renamed = Slashed(renamed);
    // The new name is checked before the old one, so when both are bad the message concerns the
    // new name.
    if (const int e = TerminalFileNameError(renamed)) return e;
    return TerminalFileNameError(terminal);
}

int CInputFileNameDlgModel::CheckDelete(QString& terminal) const {
    if (terminal.isEmpty()) return kMsgSpecifyFileName;
    if (const int e = TerminalLengthError(terminal)) return e;
    terminal = Slashed(terminal);
    return 0;
}

int CInputFileNameDlgModel::Check(QString& terminal, QString& pc, QString& renamed) const {
    switch (type_) {
        case kCmdSend:
        case kCmdReceive:
            return CheckSendReceive(terminal, pc);
        case kCmdRename:
            return CheckRename(terminal, renamed);
        default:
            return CheckDelete(terminal);
    }
}

int CInputFileNameDlgModel::AcceptError() const {
    // Check rewrites slashes in its arguments; the copies keep this query from altering the held
    // names.
    QString terminal = terminal_name_;
    QString pc = pc_name_;
    QString renamed = new_name_;
    return Check(terminal, pc, renamed);
}

bool CInputFileNameDlgModel::Accept() {
    QString terminal = terminal_name_;
    QString pc = pc_name_;
    QString renamed = new_name_;
    if (!PassOrShow(Check(terminal, pc, renamed))) return false;
    terminal_name_ = terminal;
    pc_name_ = pc;
    new_name_ = renamed;
    return true;
}

void CInputFileNameDlgModel::StoreInto(CFileCmd& command) const {
    command.kind = type_;
    command.remote_file_name = terminal_name_;
    // Names the type does not use are cleared: a rename changed to a delete stores only the
    // terminal name, although the dialog still holds the others.
    command.local_file_name = type_ == kCmdSend || type_ == kCmdReceive ? pc_name_ : QString();
    command.new_file = type_ == kCmdRename ? new_name_ : QString();
}

}  // namespace hxr::transfer
