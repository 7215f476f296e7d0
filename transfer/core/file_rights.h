// Rights of the files in the data folder, shared by the service's instance and users' instances.
// In a shared folder (group-writable or set-group-id, as the installer makes the system one) a
// file gets mode 0664 and the folder's group; elsewhere the umask stands. No file is ever left
// writable by others.
#pragma once

#include <QString>

namespace hxr::transfer {

// 0, or a plat::SysError number (the file keeps what it had).
int GrantSharedAccess(const QString& path);
// The same for an open file in `folder`.
int GrantSharedAccess(int fd, const QString& folder);

}  // namespace hxr::transfer
