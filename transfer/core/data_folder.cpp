/*
 * Chooses, makes and remembers the folder that holds the settings and log files. EnsureDataFolder
 * collects the environment, has ChooseDataFolder pick a path and MakeDataFolder create it, then
 * keeps the result for the process under a mutex. The file path functions go through it on each
 * call, so the first one makes the folder. Folder paths end in a slash, which lets callers append
 * a file name directly.
 */
#include "transfer/core/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/sys_error.h"

namespace hxr::transfer {
namespace {

constexpr char kSubfolder[] = "hxr/DataTransferSoftware/";
// Counted in encoded bytes, not characters, and with the closing slash.
constexpr qsizetype kMaxFolderBytes = 259;  // the folder must fit in 260 with its terminator

QString WithSlash(QString path) {
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

QString Env(const char* name) {
    return QFile::decodeName(qgetenv(name));
}

QString HomeFromPasswd() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return {};
    }
    // pw_dir points into `buffer`, so it is copied into a QString before the buffer goes.
    return QFile::decodeName(found->pw_dir);
}

// Making a file in a folder takes search permission as well as write permission, hence both bits.
bool MayWriteIn(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(name.constData(), W_OK | X_OK) == 0;
}

struct Remembered {
    std::mutex mutex;
    QString data_dir;  // HXR_DATA_DIR the folder was chosen with
    QString folder;    // empty until made
};

// A local static is built on first use, and the language makes that safe between threads.
Remembered& Memory() {
    static Remembered remembered;
    return remembered;
}

}  // namespace

DataFolderSources DataFolderSourcesFromEnvironment() {
    DataFolderSources sources;
    sources.data_dir = Env("HXR_DATA_DIR");
    sources.shared_folders = {QString::fromLatin1(kSystemDataFolder)};
    sources.xdg_data_home = Env("XDG_DATA_HOME");
    sources.home = Env("HOME");
    if (sources.home.isEmpty()) sources.home = HomeFromPasswd();
    return sources;
}

QString ChooseDataFolder(const DataFolderSources& sources) {
    if (!sources.data_dir.isEmpty()) {
        // A relative value counts from the current folder: "data/../logs" in "/srv" becomes
        // "/srv/logs/". cleanPath drops the closing slash, so it is put back.
        return WithSlash(QDir::cleanPath(QDir::current().absoluteFilePath(sources.data_dir)));
    }
    for (const QString& shared : sources.shared_folders) {
        // A shared folder is taken as it is, without kSubfolder, and must already exist and be
        // writable.
        if (MayWriteIn(shared)) return WithSlash(QDir::cleanPath(shared));
    }
    // Relative values of XDG_DATA_HOME are to be ignored.
    QString base = sources.xdg_data_home;
    if (!QDir::isAbsolutePath(base))
        base = WithSlash(sources.home) + QStringLiteral(".local/share");
    // With home "/home/u" and no XDG_DATA_HOME this is
    // "/home/u/.local/share/hxr/DataTransferSoftware/".
    return WithSlash(QDir::cleanPath(base)) + QString::fromLatin1(kSubfolder);
}

DataFolderResult MakeDataFolder(const QString& folder) {
    DataFolderResult result{WithSlash(folder), 0};
    const QByteArray bytes = QFile::encodeName(result.path);
    // Checked before the first mkdir, so a path that is too long leaves no folders behind.
    if (bytes.size() > kMaxFolderBytes) {
        result.error = plat::kErrFilenameTooLong;
        return result;
    }
    // Each prefix ending before a "/", shortest first; the ones made here are undone on failure.
    std::vector<QByteArray> made;
    // The closing slash makes the folder itself the last prefix: "/a/b/" gives "/a", then "/a/b".
    for (qsizetype slash = bytes.indexOf('/', 1); slash >= 0;
         slash = bytes.indexOf('/', slash + 1)) {
        const QByteArray prefix = bytes.left(slash);
        if (::mkdir(prefix.constData(), 0775) == 0) {
            made.push_back(prefix);
            continue;
        }
        const int err = errno;
        struct stat st {};
        // An existing folder is fine whatever mkdir reported, for example a parent in which this
        // user may not create anything.
        if (::stat(prefix.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        // Something other than a folder on the way: the path does not lead to a folder.
        result.error = plat::FromErrno(err == EEXIST ? ENOTDIR : err);
        // Deepest first, because rmdir removes only empty folders.
        for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->constData());
        return result;
    }
    return result;
}

DataFolderResult EnsureDataFolder() {
    const DataFolderSources sources = DataFolderSourcesFromEnvironment();
    Remembered& memory = Memory();
    std::lock_guard lock(memory.mutex);
    // A changed HXR_DATA_DIR leads to a new choice; changes to the other variables do not. A
    // failure is not remembered, so the next call tries again.
    if (!memory.folder.isEmpty() && memory.data_dir == sources.data_dir) {
        return {memory.folder, 0};
    }
    DataFolderResult result = MakeDataFolder(ChooseDataFolder(sources));
    if (result.error == 0) {
        memory.data_dir = sources.data_dir;
        memory.folder = result.path;
    }
    return result;
}

QString ProgramFolder() {
    // The path comes back even when the folder could not be made; the error is in the result of
    // EnsureDataFolder.
    return EnsureDataFolder().path;
}

QString SettingsFilePath() {
    return ProgramFolder() + QStringLiteral("HxrTransfer.ini");
}

QString LogFilePath() {
    return ProgramFolder() + QStringLiteral("HxrTransfer.log");
}

}  // namespace hxr::transfer
