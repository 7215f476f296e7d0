// Folder helpers of received-file storage: the temp folder base, recursive creation, removal of
// a folder tree that holds no files, and the reserved device-name check of file-name validation.
//
// Stored folders may use "\" as well as "/" (settings written on Windows read the same); a
// trailing separator marks a folder. Length limits count UTF-8 bytes.
#pragma once

#include <QString>
#include <string>

namespace hxr::transfer {

// Longest TempFolder setting that is used (bytes).
inline constexpr qsizetype kMaxTempFolderSetting = 210;

// The folder under which workers make their temp receive folders, with a trailing "/". The
// TempFolder setting when it names a folder or one can be made there; otherwise (empty, too
// long, a file, not creatable) the system temp folder ($TMPDIR, else /tmp), logging 108 for a
// setting that could not be used.
QString GetTempFolderBase(const QString& temp_folder_setting);

// Makes the folder and every missing parent. True when the folder exists afterwards; error (when
// given) receives the system error number of a failure, 0 otherwise.
bool CreateFolderPath(const QString& folder, int* error = nullptr);

// Removes, depth first, every subfolder that holds no file, then the folder itself. When any file
// (or anything that is not a folder) is found below, what holds it stays and the result is false.
bool RemoveFolderIfNoFiles(const QString& folder);

// True when a component of the path is a device name of the terminal's file system: CON, PRN,
// AUX, NUL, COM1-COM9, LPT1-LPT9 or CLOCK$, compared up to the first dot and without case. A
// leading drive ("C:") is skipped; in the last component a colon ends the name.
bool IsReservedDeviceName(const QString& path);

// A stored folder or path in local form: "\" becomes "/", UTF-8 bytes for the system calls.
std::string LocalPath(const QString& path);
// The same folder with a trailing "/" (empty stays empty).
std::string LocalFolder(const QString& folder);

}  // namespace hxr::transfer
