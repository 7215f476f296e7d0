#include "service/host/descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace hxr::service {
namespace {

// Kernels before 5.11 lack CLOSE_RANGE_CLOEXEC: go through the open descriptors one by one.
int MarkEachOpenDescriptor() {
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return errno;
    const int own = dirfd(dir);
    int err = 0;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd < 3 || fd == own) continue;
        const int flags = fcntl(static_cast<int>(fd), F_GETFD);
        if (flags < 0 || fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC) != 0) {
            if (errno != EBADF) err = errno;
        }
    }
    closedir(dir);
    return err;
}

}  // namespace

int KeepOnlyStandardDescriptors() {
    if (syscall(SYS_close_range, 3U, ~0U, static_cast<unsigned>(CLOSE_RANGE_CLOEXEC)) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    return MarkEachOpenDescriptor();
}

}  // namespace hxr::service
