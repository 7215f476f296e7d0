// Maps the paths of file requests onto local POSIX paths below the session's folders.
//
// Terminal paths use "\" and may carry a drive ("A:\x") or a root folder ("\RamDisk\x"); local
// paths are POSIX. In confined mode (the PC serves a terminal) every path is resolved below the
// receive or send folder and can never leave it: a drive or a leading separator is dropped, "."
// is dropped, ".." pops one level and may not pop the folder itself, and a symbolic link whose
// target lies outside the folder is refused. The link check compares the resolved real path of
// every existing link on the way with the folder's real path at mapping time; requests cannot make
// links, so only a local user with write access to the folder could race it.
//
// In unconfined mode (the caller's own paths) an absolute local path is used as it is, a relative
// one is put behind the folder, and "\" counts as a separator as well. Without a folder a
// relative path stays relative to the current folder.
//
// Both modes then look each existing component up, falling back to a match without case (ASCII
// folding) where the exact name is missing; several such matches refuse the path.
#pragma once

#include <string>
#include <string_view>

namespace hxr {

// Which folder a path belongs to: receiving covers writing, renaming, creating folders and the
// parameter image; sending covers reading, size look-ups, removal and listings.
enum class PathRoot { kReceive, kSend };

struct MappedPath {
    int error = 0;     // 0, or the system error number (plat::SysError) that refused the path
    std::string path;  // the local path when error is 0

    bool ok() const { return error == 0; }
};

class PathMap {
  public:
    // No session: paths are used as they are.
    PathMap() = default;
    PathMap(std::string send_folder, std::string recv_folder, bool confine);

    MappedPath Map(std::string_view path, PathRoot root) const;

    // The folder paths of that root are resolved against ("." when none is set).
    std::string Folder(PathRoot root) const;
    bool confined() const { return confine_; }

  private:
    std::string send_;
    std::string recv_;
    bool confine_ = false;
};

// Longest local path the file operations accept; 260 characters and more fail.
constexpr size_t kMaxLocalPath = 259;

// Whether the real path of an existing local path lies at or below the real path of folder.
bool RealPathInside(const std::string& path, const std::string& folder);

}  // namespace hxr
