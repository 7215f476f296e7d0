#include "linkengine/session/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/path_text.h"
#include "platform/sys_error.h"

namespace hxr {

namespace {

std::string_view BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
}

uint64_t FreeOf(const std::string& folder) {
    struct statvfs vfs {};
    if (statvfs(folder.c_str(), &vfs) != 0) return kFreeSpaceUnknown;
    return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

bool IsDir(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder itself is never renamed or removed on a terminal's request.
bool IsConfinedRoot(const PathMap& map, const MappedPath& m, PathRoot root) {
    return map.confined() && m.path == map.Folder(root);
}

bool Missing(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) != 0;
}

// rename that never replaces an existing target. File systems without RENAME_NOREPLACE get a
// look first, which leaves a short window where a target made meanwhile is replaced.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (!Missing(to)) return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int CheckNameChars(std::string_view path) {
    for (size_t i = 0; i < path.size(); ++i) {
        switch (path[i]) {
            case ':':
                if (i == 1) break;
                [[fallthrough]];
            case '"':
            case '*':
            case '<':
            case '>':
            case '?':
            case '|':
                return plat::kErrInvalidName;
            default:
                break;
        }
    }
    return 0;
}

FileState LookUp(const PathMap& map, std::string_view path, PathRoot root) {
    FileState s;
    MappedPath m = map.Map(path, root);
    if (!m.ok()) {
        s.error = m.error;
        return s;
    }
    s.path = std::move(m.path);
    struct stat st {};
    if (stat(s.path.c_str(), &st) != 0) {
        s.error = plat::FromErrno(errno);
        return s;
    }
    s.is_dir = S_ISDIR(st.st_mode);
    s.size = s.is_dir ? 0 : static_cast<uint64_t>(st.st_size);
    s.attributes = s.is_dir ? kAttrDirectory : kAttrArchive;
    if ((st.st_mode & 0222) == 0) s.attributes |= kAttrReadOnly;
    if (BaseName(s.path).starts_with('.')) s.attributes |= kAttrHidden;
    return s;
}

int CreateFolderPath(const std::string& local_dir) {
    if (local_dir.empty()) return 0;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = local_dir.find('/', pos + 1);
        std::string level = local_dir.substr(0, pos);
        if (level.empty() || IsDir(level)) continue;
        if (mkdir(level.c_str(), 0777) != 0 && !(errno == EEXIST && IsDir(level))) {
            return plat::FromErrno(errno == EEXIST ? ENOTDIR : errno);
        }
    }
    return 0;
}

int CreateFoldersOf(const PathMap& map, std::string_view path) {
    if (int err = CheckNameChars(path); err != 0) return err;
    size_t sep = path.find_last_of("\\/");
    if (sep == std::string_view::npos) return 0;
    MappedPath m = map.Map(path.substr(0, sep + 1), PathRoot::kReceive);
    if (!m.ok()) return m.error;
    return CreateFolderPath(m.path);
}

uint64_t FreeSpace(const PathMap& map) {
    const char* tmp = std::getenv("TMPDIR");
    uint64_t a = FreeOf(tmp && *tmp ? tmp : "/tmp");
    uint64_t b = FreeOf(map.Folder(PathRoot::kReceive));
    if (a == kFreeSpaceUnknown || b == kFreeSpaceUnknown) return kFreeSpaceUnknown;
    return std::min(a, b);
}

HXCOMM_RESULT MapRemoveError(int sys_error) {
    switch (sys_error) {
        case plat::kErrNone:
            return HXCOMM_OK;
        case plat::kErrFileNotFound:
        case plat::kErrPathNotFound:
            return HXCOMM_FILENOTFOUND;
        case plat::kErrAccessDenied:
        case plat::kErrInvalidName:
        case plat::kErrFilenameTooLong:
            return HXCOMM_INCOMPLETE;
        default:
            return HXCOMM_OTHER;
    }
}

HXCOMM_RESULT MapRenameError(int sys_error, bool source_missing) {
    switch (sys_error) {
        case plat::kErrFileNotFound:
        case plat::kErrPathNotFound:
            return source_missing ? HXCOMM_FILENOTFOUND : HXCOMM_INCOMPLETE;
        case plat::kErrAlreadyExists:
            return HXCOMM_INCOMPLETE;
        default:
            return MapRemoveError(sys_error);
    }
}

FileOpResult RenameFile(const PathMap& map, std::string_view from, std::string_view to) {
    FileOpResult r;
    MappedPath src = map.Map(from, PathRoot::kReceive);
    if (!src.ok()) return {HXCOMM_FILENOTFOUND, src.error};
    MappedPath dst = map.Map(to, PathRoot::kReceive);
    if (!dst.ok()) return {HXCOMM_INCOMPLETE, dst.error};
    if (IsConfinedRoot(map, src, PathRoot::kReceive) ||
        IsConfinedRoot(map, dst, PathRoot::kReceive)) {
        return {HXCOMM_INCOMPLETE, plat::kErrAccessDenied};
    }
    if (Missing(src.path)) return {HXCOMM_FILENOTFOUND, plat::kErrFileNotFound};
    int err = CreateFolderPath(ParentOf(dst.path));
    if (err == 0) err = plat::FromErrno(RenameNoReplace(src.path, dst.path));
    if (err != 0) r = {MapRenameError(err, Missing(src.path)), err};
    return r;
}

FileOpResult RemoveFile(const PathMap& map, std::string_view path) {
    MappedPath m = map.Map(path, PathRoot::kSend);
    if (!m.ok()) return {MapRemoveError(m.error), m.error};
    if (IsConfinedRoot(map, m, PathRoot::kSend)) return {HXCOMM_INCOMPLETE, plat::kErrAccessDenied};
    struct stat st {};
    if (lstat(m.path.c_str(), &st) != 0) {
        int err = plat::FromErrno(errno);
        return {MapRemoveError(err), err};
    }
    int rc = S_ISDIR(st.st_mode) ? rmdir(m.path.c_str()) : unlink(m.path.c_str());
    if (rc != 0) {
        int err = plat::FromErrno(errno);
        return {MapRemoveError(err), err};
    }
    return {};
}

HXCOMM_RESULT CheckEmptyConfirm(const PathMap& map, std::string_view destination, uint64_t needed,
                                bool overwrite_allowed, bool create_folders_allowed) {
    if (!IsDir(map.Folder(PathRoot::kReceive))) return HXCOMM_NOTFOUNDDRIVE;
    MappedPath dest = map.Map(destination, PathRoot::kReceive);
    if (!dest.ok()) return HXCOMM_INCOMPLETE;
    if (!create_folders_allowed && !IsDir(ParentOf(dest.path))) return HXCOMM_NOTCREATEFOLDER;
    if (!overwrite_allowed && !Missing(dest.path)) return HXCOMM_NOTOVERWRITE;
    uint64_t free = FreeSpace(map);
    if (free == 0 || free == kFreeSpaceUnknown || free < needed) return HXCOMM_BIGDATA;
    return HXCOMM_OK;
}

}  // namespace hxr
