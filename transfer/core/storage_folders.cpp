/*
 * Turns stored folder and path text into local byte strings and does the folder work around
 * received files on top of that. LocalPath and LocalFolder do the conversion; the temp base
 * lookup, folder creation and tree removal pass their argument through them before any system
 * call. The temp base lookup falls back on creation, and on the system temp folder when that fails
 * too. The reserved-name check works on the text alone and touches no disk. Nothing is remembered
 * between calls.
 */
#include "transfer/core/storage_folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "linkengine/session/file_ops.h"
#include "platform/path_text.h"
#include "platform/sys_error.h"
#include "platform/wildcard.h"
#include "transfer/core/comm_log.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

// Follows links, so a link to a folder counts as a folder here, unlike in the lstat test of the
// tree removal.
bool IsDir(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString SystemTempFolder() {
    // A TMPDIR that is set but empty is treated like an unset one.
    const char* tmp = std::getenv("TMPDIR");
    return QString::fromStdString(LocalFolder(tmp && *tmp ? QFile::decodeName(tmp) : "/tmp"));
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Depth first; true when the folder and everything below it was removed.
bool RemoveTreeWithoutFiles(const std::string& dir) {
    // A hit clears this flag without ending the loop, so empty sibling folders are still removed.
    bool clean = true;
    {
        DirHandle d(opendir(dir.c_str()));
        if (!d) return false;
        while (dirent* e = readdir(d.get())) {
            const std::string_view name = e->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = dir + "/" + e->d_name;
            struct stat st {};
            // Links, devices and the like count as files: they are never followed or removed.
            if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
                !RemoveTreeWithoutFiles(path)) {
                clean = false;
            }
        }
    }
    // The handle is closed by now. rmdir refuses a folder that gained an entry meanwhile, which
    // makes the result false.
    return clean && rmdir(dir.c_str()) == 0;
}

bool IsReservedComponent(std::string_view name, bool last) {
    if (last) name = name.substr(0, name.find(':'));
    // With no dot, find gives npos and the whole name stays; "con.tar.gz" becomes "con".
    name = name.substr(0, name.find('.'));
    switch (name.size()) {
        case 3:
            return EqualsFolded(name, "CON") || EqualsFolded(name, "PRN") ||
                   EqualsFolded(name, "AUX") || EqualsFolded(name, "NUL");
        case 4:
            // The digit test leaves out COM0, and COM10 has five characters, so it falls to the
            // default.
            return (EqualsFolded(name.substr(0, 3), "COM") ||
                    EqualsFolded(name.substr(0, 3), "LPT")) &&
                   name[3] >= '1' && name[3] <= '9';
        case 6:
            return EqualsFolded(name, "CLOCK$");
        default:
            return false;
    }
}

}  // namespace

std::string LocalPath(const QString& path) {
    QByteArray bytes = QFile::encodeName(path);
    // In UTF-8 the byte of "\" does not occur inside a longer character, so replacing bytes cannot
    // damage a name.
    bytes.replace('\\', '/');
    return bytes.toStdString();
}

std::string LocalFolder(const QString& folder) {
    std::string local = LocalPath(folder);
    // Empty must stay empty: adding the separator would turn it into the root folder.
    if (!local.empty() && local.back() != '/') local += '/';
    return local;
}

QString GetTempFolderBase(const QString& temp_folder_setting) {
    const QString system = SystemTempFolder();
    if (temp_folder_setting.isEmpty()) return system;
    const std::string local = LocalFolder(temp_folder_setting);
    int error = 0;
    // Counts bytes, not characters: 70 three-byte characters make 210 and pass, 71 make 213 and do
    // not.
    if (temp_folder_setting.toUtf8().size() > kMaxTempFolderSetting) {
        error = plat::kErrFilenameTooLong;
    } else if (struct stat st{}; stat(WithoutTrailingSlash(local).c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return QFile::decodeName(local.c_str());
        error = plat::kErrAlreadyExists;
    } else if (CreateFolderPath(temp_folder_setting, &error)) {
        return QFile::decodeName(local.c_str());
    }
    LogWrite(kLogDetail, 0, TextF(108, {temp_folder_setting, QString::number(error)}));
    return system;
}

bool CreateFolderPath(const QString& folder, int* error) {
    const std::string local = LocalFolder(folder);
    // The qualified name picks the function of the outer namespace that takes a local path, not
    // this one.
    int err = local.empty() ? plat::kErrPathNotFound : hxr::CreateFolderPath(local);
    if (err == 0 && !IsDir(local)) err = plat::kErrPathNotFound;
    if (error) *error = err;
    return err == 0;
}

bool RemoveFolderIfNoFiles(const QString& folder) {
    const std::string local = WithoutTrailingSlash(LocalPath(folder));
    if (local.empty() || !IsDir(local)) return false;
    return RemoveTreeWithoutFiles(local);
}

bool IsReservedDeviceName(const QString& path) {
    const QByteArray bytes = path.toUtf8();
    std::string_view rest(bytes.constData(), static_cast<size_t>(bytes.size()));
    // Without this step "C:NUL" would be cut at its colon to "C" and pass.
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        rest.remove_prefix(2);
    }
    size_t start = 0;
    // Runs one past the end so that the final component is checked too: in "a/NUL" the separator
    // at 1 ends "a", and i = 5 ends "NUL".
    for (size_t i = 0; i <= rest.size(); ++i) {
        const bool end = i == rest.size();
        if (end || IsSeparator(rest[i])) {
            if (IsReservedComponent(rest.substr(start, i - start), end)) return true;
            start = i + 1;
        }
    }
    return false;
}

}  // namespace hxr::transfer
