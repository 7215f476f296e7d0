// Drive codes of the file requests: the terminal's drive letter minus '0' (A ... Z give 17 ... 42,
// a ... z give 49 ... 74).
#pragma once

#include <string_view>

namespace hxr {

inline constexpr int kDriveDefault = 22;  // the terminal's own default drive
inline constexpr int kDriveLocal = 19;    // drive C: what a local folder counts as

// Drive code of a terminal path: "X:..." gives X minus '0'; "\RamDisk\" 17, "\USBMemory\" 37,
// "\SDCard\" 35, any other path (and any code outside the letter ranges) 22.
int TerminalDriveCode(std::string_view remote_path);

// Drive code of a local folder: a POSIX path (absolute, or relative to the current folder)
// counts as drive C; a Windows form "X:\..." keeps its letter. -1 for an empty folder, a network
// form ("\\server\...") or a drive that is not a letter.
int LocalFolderDriveCode(std::string_view folder);

}  // namespace hxr
