// System error numbers in the numbering the logs and result mappings use (the Windows one:
// 2 not found, 5 access denied, 183 already exists, ...), so texts such as "rename err (183)"
// read the same on every platform.
#pragma once

namespace plat {

enum SysError : int {
    kErrNone = 0,
    kErrFileNotFound = 2,
    kErrPathNotFound = 3,
    kErrAccessDenied = 5,
    kErrNotSameDevice = 17,
    kErrSharingViolation = 32,
    kErrDiskFull = 112,
    kErrInvalidName = 123,
    kErrDirNotEmpty = 145,
    kErrAlreadyExists = 183,
    kErrFilenameTooLong = 206,
    kErrGeneric = 31,
};

// Maps an errno value onto that numbering; unknown values map to kErrGeneric.
int FromErrno(int err);

}  // namespace plat
