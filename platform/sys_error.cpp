#include "platform/sys_error.h"

#include <cerrno>

namespace plat {

int FromErrno(int err) {
    switch (err) {
        case 0:
            return kErrNone;
        case ENOENT:
            return kErrFileNotFound;
        case ENOTDIR:
            return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return kErrAccessDenied;
        case EXDEV:
            return kErrNotSameDevice;
        case EBUSY:
            return kErrSharingViolation;
        case ENOSPC:
            return kErrDiskFull;
        case EINVAL:
        case EILSEQ:
            return kErrInvalidName;
        case ENOTEMPTY:
            return kErrDirNotEmpty;
        case EEXIST:
            return kErrAlreadyExists;
        case ENAMETOOLONG:
            return kErrFilenameTooLong;
        default:
            return kErrGeneric;
    }
}

}  // namespace plat
