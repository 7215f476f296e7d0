/*
 * Brings the program from a known mode to a usable state, in a fixed order: data folder, settings
 * path, instance token, log, program folder. The folder comes first because the settings file and
 * the log depend on it, and the token step needs the settings path. The first two checks can end
 * start-up, after telling the user; a log that cannot be opened does not.
 */
#include "transfer/app/app_startup.h"

#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/ini_profile.h"
#include "platform/sys_error.h"
#include "transfer/app/app_texts.h"
#include "transfer/app/single_instance.h"
#include "transfer/core/data_folder.h"
#include "transfer/core/file_rights.h"
#include "transfer/core/texts.h"

namespace hxr::transfer::app {
namespace {

// The system's words for an error of the platform numbering, with the number.
QString ErrorText(int error) {
    // Any error without a case below is worded as an input/output error; the platform number after
    // the comma still tells which one it was.
    int err = EIO;
    switch (error) {
        case plat::kErrFileNotFound:
        case plat::kErrPathNotFound:
            err = ENOENT;
            break;
        case plat::kErrAccessDenied:
            err = EACCES;
            break;
        case plat::kErrDiskFull:
            err = ENOSPC;
            break;
        case plat::kErrInvalidName:
            err = EINVAL;
            break;
        case plat::kErrAlreadyExists:
            err = EEXIST;
            break;
        case plat::kErrFilenameTooLong:
            err = ENAMETOOLONG;
            break;
        default:
            break;
    }
    return QStringLiteral("%1, %2").arg(QString::fromLocal8Bit(std::strerror(err))).arg(error);
}

// Creating files in a folder takes both write and search permission, hence W_OK with X_OK. The
// message goes to standard error in either mode, and the box is added only for the interactive
// program.
bool DataFolderStep(const StartupFace& face) {
    DataFolderResult folder = EnsureDataFolder();
    // A folder that exists but cannot be written would lose the settings and the log later.
    if (folder.error == 0 && ::access(QFile::encodeName(folder.path).constData(), W_OK | X_OK) != 0)
        folder.error = plat::FromErrno(errno);
    if (folder.error == 0) return true;
    // When no path came back, the choice is repeated just to give the message a folder to name.
    const QString wanted =
        folder.path.isEmpty() ? ChooseDataFolder(DataFolderSourcesFromEnvironment()) : folder.path;
    PrintText(stderr, Text(kTextInitFailed) + u' ' +
                          TextF(kTextDataFolderFailed, {wanted, ErrorText(folder.error)}));
    if (!face.service && face.show) face.show(Text(kTextInitFailed));
    return false;
}

// Only "1" keeps the token; a missing or unreadable file reads as 0.
bool RefusesFurtherInstances(const QString& settings_path) {
    const plat::ini::LoadResult file = plat::ini::LoadProfile(settings_path.toStdString());
    return file.doc.GetInt("SystemParam", "PrevMultiInst", 0) == 1;
}

bool SingleInstanceStep(const StartupFace& face, const QString& settings_path,
                        plat::ipc::NamedToken& token) {
    // Taking the token fails while another instance holds it. An interactive start then passes its
    // screen number on before the box opens, so the running window need not wait for the box to be
    // closed.
    if (!TakeInstanceToken(token)) {
        if (face.service) {
            PrintText(stderr, Text(kTextServiceRefused));
        } else {
            AskRunningInstanceToRestore(face.screen);
            if (face.show) face.show(Text(kTextAlreadyRunning));
        }
        return false;
    }
    // Only an interactive instance whose setting is 1 keeps the token; the others give it back at
    // once, so later starts can take it.
    if (face.service || !RefusesFurtherInstances(settings_path)) token.Release();
    return true;
}

}  // namespace

AppStartup RunStartupSteps(const StartupFace& face) {
    // Starts out as a failure with kExitFailed, so each early return below already carries the
    // right status.
    AppStartup s;
    if (!DataFolderStep(face)) return s;
    s.settings_path = SettingsFilePath();
    if (!SingleInstanceStep(face, s.settings_path, s.token)) return s;
    // Without a log file the application runs on, as it would with a full disk.
    s.log = std::make_unique<CommLogWriter>();
    if (s.log->Install()) (void)s.log->Open(LogFilePath());
    s.program_folder = ProgramFolder();
    s.ok = true;
    s.exit_status = kExitOk;
    return s;
}

void ShareSettingsFile(const QString& settings_path) {
    (void)GrantSharedAccess(settings_path);
}

}  // namespace hxr::transfer::app
