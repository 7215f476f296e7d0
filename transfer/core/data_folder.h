// Where the application keeps its settings file and log: HXR_DATA_DIR when set; else
// /var/lib/hxr/DataTransferSoftware/ when it exists and may be written; else
// ${XDG_DATA_HOME:-~/.local/share}/hxr/DataTransferSoftware/. The same folder stands in for the
// program folder (default receive and send folders, rescue folders, last-used folders).
#pragma once

#include <QString>
#include <QStringList>

namespace hxr::transfer {

struct DataFolderResult {
    QString path;   // with a trailing "/"
    int error = 0;  // 0, or a plat::SysError number when the folder could not be made
};

// Finds the data folder and makes it with its parents. A folder once made is remembered for the
// process (a change of HXR_DATA_DIR, as tests make, chooses again).
DataFolderResult EnsureDataFolder();

// The data folder found by EnsureDataFolder (made on first use), with a trailing "/".
QString ProgramFolder();
QString SettingsFilePath();  // ProgramFolder() + "HxrTransfer.ini"
QString LogFilePath();       // ProgramFolder() + "HxrTransfer.log"

// The pieces of the choice, apart so that tests can give their own.
inline constexpr char kSystemDataFolder[] = "/var/lib/hxr/DataTransferSoftware/";

struct DataFolderSources {
    QString data_dir;            // HXR_DATA_DIR (empty: not set)
    QStringList shared_folders;  // taken when one exists and may be written, in order
    QString xdg_data_home;       // XDG_DATA_HOME (used only when absolute)
    QString home;                // HOME, else the user's home from the password database
};
DataFolderSources DataFolderSourcesFromEnvironment();

// The chosen folder, absolute and with a trailing "/".
QString ChooseDataFolder(const DataFolderSources& sources);

// Makes `folder` with its parents (mode 0775 less the umask). On failure the folders made on
// the way are removed again. A folder path of 260 UTF-8 bytes or more is refused (206).
DataFolderResult MakeDataFolder(const QString& folder);

}  // namespace hxr::transfer
