#include "platform/unique_fd.h"

#include <unistd.h>

#include <cerrno>

#include "platform/sys_error.h"

namespace plat {

int UniqueFd::Close() {
    if (fd_ < 0) return 0;
    const int rc = ::close(fd_);
    fd_ = -1;
    // After EINTR the descriptor is gone on Linux; nothing is left to report.
    return rc == 0 || errno == EINTR ? 0 : FromErrno(errno);
}

}  // namespace plat
