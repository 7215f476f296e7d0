// File-system operations of the file requests: look-ups, folders, rename, remove, free space and
// the checks before a put. Every path is mapped through the session's PathMap first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "linkengine/session/records.h"
#include "platform/path_map.h"

namespace hxr {

// File attributes as the terminals know them.
inline constexpr uint32_t kAttrReadOnly = 0x01;
inline constexpr uint32_t kAttrHidden = 0x02;
inline constexpr uint32_t kAttrDirectory = 0x10;
inline constexpr uint32_t kAttrArchive = 0x20;

inline constexpr uint64_t kFreeSpaceUnknown = UINT64_MAX;

// 0 when the path holds none of the characters " * : < > ? | (a colon as the second character,
// after a drive letter, is allowed), else 123 (invalid name).
int CheckNameChars(std::string_view path);

struct FileState {
    int error = 0;  // 0 when the file or folder exists, else the system error number
    bool is_dir = false;
    uint64_t size = 0;
    uint32_t attributes = 0;  // directory 0x10 or file 0x20, + 0x01 not writable, + 0x02 dot-name
    std::string path;         // the mapped local path (empty when the path was refused)

    bool exists() const { return error == 0; }
};

FileState LookUp(const PathMap& map, std::string_view path, PathRoot root);

// Creates every missing level of a local folder path; 0 or the system error number.
int CreateFolderPath(const std::string& local_dir);

// The put of a directory entry: creates every missing folder of the path's folder part (up to its
// last "\", so "a\b\" creates "a\b"), below the receive folder.
int CreateFoldersOf(const PathMap& map, std::string_view path);

// Bytes available to the user: the smaller of the temporary folder's ($TMPDIR, else /tmp) and the
// receive folder's free space; kFreeSpaceUnknown when either cannot be read.
uint64_t FreeSpace(const PathMap& map);

// Result of a rename or remove: the answer for the peer and the system error number for the log
// ("rename err (%d)", "remove err (%d)"); sys_error is 0 on success.
struct FileOpResult {
    HXCOMM_RESULT result = HXCOMM_OK;
    int sys_error = 0;
};

HXCOMM_RESULT MapRemoveError(int sys_error);
// A not-found failure counts as such only when the source really is missing.
HXCOMM_RESULT MapRenameError(int sys_error, bool source_missing);

// Moves a file or folder; the target must not exist. Both paths are mapped for receiving and the
// target's folder is created first.
FileOpResult RenameFile(const PathMap& map, std::string_view from, std::string_view to);
// Deletes a file or an empty folder (mapped for sending).
FileOpResult RemoveFile(const PathMap& map, std::string_view path);

// The checks before a put, in order: receive folder present (HXCOMM_NOTFOUNDDRIVE), destination
// folder present unless folders may be made (HXCOMM_NOTCREATEFOLDER), destination absent unless
// it may be overwritten (HXCOMM_NOTOVERWRITE), enough known free space (HXCOMM_BIGDATA). The
// destination is resolved below the receive folder, where the put will write it.
HXCOMM_RESULT CheckEmptyConfirm(const PathMap& map, std::string_view destination, uint64_t needed,
                                bool overwrite_allowed, bool create_folders_allowed);

}  // namespace hxr
