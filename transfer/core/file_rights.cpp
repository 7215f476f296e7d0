/*
 * Sets group and mode of a file according to its folder, either by path or through a descriptor
 * the caller keeps open; the path form opens the file and hands over to the other.
 */
#include "transfer/core/file_rights.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>

#include "platform/sys_error.h"

namespace hxr::transfer {

int GrantSharedAccess(int fd, const QString& folder) {
    struct stat dir {};
    struct stat file {};
    if (::stat(QFile::encodeName(folder).constData(), &dir) != 0 || ::fstat(fd, &file) != 0) {
        return plat::FromErrno(errno);
    }
    const bool shared = (dir.st_mode & (S_ISGID | S_IWGRP)) != 0;
    // The group is changed before the mode, so that group write is not granted to the file's
    // former group. The uid of -1 leaves the owner as it is.
    if (shared && file.st_gid != dir.st_gid &&
        ::fchown(fd, static_cast<uid_t>(-1), dir.st_gid) != 0) {
        return plat::FromErrno(errno);
    }
    const mode_t old_mode = file.st_mode & 07777;
    const mode_t new_mode = shared ? mode_t{0664} : (old_mode & ~mode_t{S_IWOTH});
    if (new_mode != old_mode && ::fchmod(fd, new_mode) != 0) return plat::FromErrno(errno);
    return 0;
}

int GrantSharedAccess(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return plat::FromErrno(errno);
    const int error = GrantSharedAccess(fd, QFileInfo(path).absolutePath());
    ::close(fd);
    return error;
}

}  // namespace hxr::transfer
