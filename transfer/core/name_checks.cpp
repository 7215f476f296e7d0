/*
 * Checks the names and folders a user enters, for the terminal's side and for this computer's. The
 * *Error functions return 0 or the number of a message and show nothing; PassOrShow turns such a
 * number into a message box and a bool. Terminal names are measured and scanned as bytes of the
 * wire code page, local names as UTF-8, because the limits count bytes and not characters.
 */
#include "transfer/core/name_checks.h"

#include <QFileInfo>
#include <string_view>

#include "platform/codepage.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/storage_folders.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

bool IsControl(char16_t c) {
    return c < 0x20 || c == 0x7F;
}

bool OnlyOf(const QString& text, QStringView set) {
    for (const QChar c : text) {
        if (!set.contains(c)) return false;
    }
    return true;
}

bool HoldsAny(const QString& text, QStringView set) {
    for (const QChar c : text) {
        if (IsControl(c.unicode()) || set.contains(c)) return true;
    }
    return false;
}

// The single-byte characters of a wire text, each with its position; the trail byte of a
// double-byte character is never one of them.
template <typename Visit>
void ForEachSingleByte(std::string_view bytes, Visit visit) {
    // Needed because a trail byte can equal an ASCII character: in code page 932 the character 表
    // is 95 5C, and 5C alone is a backslash. A plain byte search would find a separator inside it.
    const std::string cp = plat::cp::WireCp();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (plat::cp::IsLeadByte(cp, c)) {
            ++i;
            continue;
        }
        visit(i, c);
    }
}

// Whether the last character of a wire text is a single-byte "\".
bool EndsWithSingleByteBackslash(std::string_view bytes) {
    // Stays false for an empty text and for one that ends in a double-byte character, since its
    // last byte is never visited.
    bool last = false;
    ForEachSingleByte(bytes, [&](size_t i, unsigned char c) {
        if (i + 1 == bytes.size()) last = c == '\\';
    });
    return last;
}

qsizetype Utf8Length(const QString& text) {
    return text.toUtf8().size();
}

}  // namespace

// Returns false so that a failed check can show its message and report failure in one statement.
bool ShowCheckMessage(int number) {
    MessageBoxService(Text(number), kMbOk, kIdOk);
    return false;
}

bool PassOrShow(int number) {
    return number == 0 || ShowCheckMessage(number);
}

bool ShowRangeMessage(int low, int high) {
    MessageBoxService(TextF(kMsgOutOfRange, {QString::number(low), QString::number(high)}), kMbOk,
                      kIdOk);
    return false;
}

std::optional<std::string> TerminalBytes(const QString& name) {
    auto converted = plat::cp::FromUtf16(plat::cp::WireCp(), name.toStdU16String());
    // A name that would lose characters in conversion is refused, since the terminal would get a
    // different name from the one typed.
    if (!converted || converted->lossy) return std::nullopt;
    return std::move(converted->text);
}

int TerminalFileNameError(const QString& name) {
    const auto bytes = TerminalBytes(name);
    if (!bytes || bytes->empty() || bytes->size() > size_t(kMaxTerminalNameBytes)) {
        return kMsgWrongFileName;
    }
    // Refuses names made only of spaces, dots and backslashes, which name no file, and names with
    // a leading space.
    if (OnlyOf(name, u" .\\") || name.startsWith(u' ')) return kMsgWrongFileName;
    bool bad = false;
    ForEachSingleByte(*bytes, [&](size_t i, unsigned char c) {
        if (c < 0x20 || c == 0x7F) bad = true;
        if (std::string_view("*?\"<>|").find(char(c)) != std::string_view::npos) bad = true;
        // Positions count from 0, so "A:\x" passes with its colon at 1 and "AB:x" is refused.
        if (c == ':' && i != 1) bad = true;  // the link library takes a colon only there
    });
    if (bad) return kMsgWrongFileName;
    if (EndsWithSingleByteBackslash(*bytes)) return kMsgBadFileName;
    return 0;
}

bool CheckTerminalFileName(const QString& name) {
    return PassOrShow(TerminalFileNameError(name));
}

int PcFileNameError(const QString& name) {
    QString local = name;
    local.replace(u'\\', u'/');
    // IsFolderPathWellFormed drops one leading slash, so one is added for it to drop and the name
    // is checked whole. An empty name leaves nothing after that and is refused.
    if (!IsFolderPathWellFormed(u'/' + local)) return kMsgWrongFileName;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const QStringView part : QStringView(local).split(u'/')) {
        if (part == u"." || part == u"..") return kMsgWrongFileName;
    }
    if (Utf8Length(local) > kMaxLocalPathBytes || local.endsWith(u'/')) return kMsgBadFileName;
    return 0;
}

bool CheckPcFileName(const QString& name) {
    return PassOrShow(PcFileNameError(name));
}

bool IsFolderPathWellFormed(const QString& path) {
    const QString rest = path.startsWith(u'/') ? path.mid(1) : path;
    if (rest.isEmpty()) return false;
    if (HoldsAny(rest, u"\\*?\"<>|:")) return false;
    // "/.." and "/ x" are refused here, while "/a.b" passes.
    return !OnlyOf(rest, u" .") && !rest.startsWith(u' ');
}

bool IsUsableFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // The limit applies to the absolute path: a short relative path counts with the current folder
    // in front of it.
    if (Utf8Length(info.absoluteFilePath()) > kMaxLocalPathBytes || !info.isDir()) return false;
    return !IsReservedDeviceName(path) && IsFolderPathWellFormed(path);
}

// Stops at the first failure, so the user sees one message at a time: destinations, then the
// receive folder, then the send folder.
int DestinationFoldersError(int row_count, int checked_count, const QString& receive_folder,
                            const QString& send_folder) {
    if (row_count <= 0 || checked_count <= 0) return kMsgSpecifyDestination;
    if (receive_folder.isEmpty()) return kMsgSpecifyReceiveFolder;
    if (!IsUsableFolder(receive_folder)) return kMsgWrongReceiveFolder;
    if (send_folder.isEmpty()) return kMsgSpecifySendFolder;
    if (!IsUsableFolder(send_folder)) return kMsgWrongSendFolder;
    return 0;
}

int PcFolderError(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir() || IsReservedDeviceName(path)) {
        return kMsgWrongPcFolder;
    }
    return 0;
}

int TerminalRenameError(const QString& new_name) {
    if (new_name.isEmpty()) return kMsgSpecifyFileName;
    const auto bytes = TerminalBytes(new_name);
    if (!bytes) return kMsgWrongFileName;
    if (bytes->size() > size_t(kMaxTerminalNameBytes)) return kMsgBadFileName;
    // Both separators are refused, so a rename cannot move the file to another folder. The scan is
    // over characters, where trail bytes cannot be mistaken for a backslash.
    if (HoldsAny(new_name, u"\"*:<>?|\\/") || OnlyOf(new_name, u". ")) return kMsgBadFileName;
    return 0;
}

int PcRenameError(const QString& new_name) {
    if (new_name.isEmpty()) return kMsgSpecifyFileName;
    if (HoldsAny(new_name, u"\"*/:<>?\\|") || Utf8Length(new_name) > kMaxLocalNameBytes ||
        OnlyOf(new_name, u" .") || new_name.startsWith(u' ')) {
        return kMsgBadFileName;
    }
    return 0;
}

// Gives the terminal's spelling of a folder: "docs/in/" becomes "docs\in". The trailing separators
// must go before the check, which refuses a name that ends in one.
SendFolderName NormalizeSendFolderName(const QString& text) {
    if (text.isEmpty()) return {};
    QString folder = text;
    folder.replace(u'/', u'\\');
    if (folder.startsWith(u'\\')) return {kMsgWrongFolderName, {}};
    while (folder.endsWith(u'\\')) folder.chop(1);
    if (TerminalFileNameError(folder) != 0) return {kMsgWrongFolderName, {}};
    return {0, folder};
}

std::optional<QString> PathBelowFolder(const QString& path, const QString& folder) {
    // Canonical paths have links and ".." resolved, so the comparison uses real locations. They
    // are empty for a path that does not exist, which gives no result.
    const QString file = QFileInfo(path).canonicalFilePath();
    QString base = QFileInfo(folder).canonicalFilePath();
    if (file.isEmpty() || base.isEmpty()) return std::nullopt;
    // With the slash, "/data/in" does not match "/data/inbox/a", and "/data/in/a/b.txt" yields
    // "a/b.txt".
    if (!base.endsWith(u'/')) base += u'/';
    if (!file.startsWith(base) || file.size() == base.size()) return std::nullopt;
    return file.mid(base.size());
}

// Accepts a single path component only: with "/", "." and ".." refused, the name stays inside the
// folder it is joined to.
bool IsReceivableLocalName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    return !HoldsAny(name, u"/");
}

}  // namespace hxr::transfer
