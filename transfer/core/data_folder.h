// Where the application keeps its settings file and log: HXR_DATA_DIR when set; else
// /var/lib/hxr/DataTransferSoftware/ when it exists and may be written; else
// ${XDG_DATA_HOME:-~/.local/share}/hxr/DataTransferSoftware/. The same folder stands in for the
// program folder (default receive and send folders, rescue folders, last-used folders).
#pragma once

#include <QString>

namespace hxr::transfer {

struct DataFolderResult {
    QString path;   // with a trailing "/"
    int error = 0;  // 0, or a plat::SysError number when the folder could not be made
};

// Finds the data folder and makes it with its parents. The result is remembered for the process.
DataFolderResult EnsureDataFolder();

// The data folder found by EnsureDataFolder (made on first use), with a trailing "/".
QString ProgramFolder();
QString SettingsFilePath();  // ProgramFolder() + "HxrTransfer.ini"
QString LogFilePath();       // ProgramFolder() + "HxrTransfer.log"

}  // namespace hxr::transfer
