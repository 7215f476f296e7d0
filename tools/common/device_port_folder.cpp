#include "tools/common/device_port_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <system_error>

namespace hxtools {

namespace fs = std::filesystem;

namespace {

constexpr char kPortDirVariable[] = "HXR_PORT_DIR";
constexpr char kFolderPrefix[] = "hxr-port-";
constexpr char kFolderPattern[] = "hxr-port-XXXXXX";
// A folder younger than this may be between its making and its lock.
constexpr auto kStaleAge = std::chrono::seconds(5);

// The folder opened for its lock (no link followed), or -1.
int OpenFolder(const fs::path& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether name is one that Link makes: the prefix and six more characters.
bool IsPortFolderName(const std::string& name) {
    return name.size() == sizeof kFolderPattern - 1 && name.rfind(kFolderPrefix, 0) == 0;
}

// A folder of this user, old enough to be past its making.
bool MayBeStale(const fs::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        return false;
    }
    const auto modified = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
    return std::chrono::system_clock::now() - modified >= kStaleAge;
}

}  // namespace

DevicePortFolder::~DevicePortFolder() {
    if (folder_.empty()) return;
    if (old_port_dir_) {
        setenv(kPortDirVariable, old_port_dir_->c_str(), 1);
    } else {
        unsetenv(kPortDirVariable);
    }
    std::error_code ec;
    fs::remove_all(folder_, ec);
    // The lock goes last: until the folder is gone nobody else may take it for stale.
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

int DevicePortFolder::RemoveStale(const fs::path& temp) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(temp, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        if (!IsPortFolderName(folder.filename().string()) || !MayBeStale(folder)) continue;
        const int fd = OpenFolder(folder);
        if (fd < 0) continue;
        // A live owner holds the lock; taking it means the owner is gone (and keeps any other
        // sweep away while this one removes the folder).
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code gone;
            fs::remove_all(folder, gone);
            if (!gone) ++removed;
        }
        ::close(fd);
    }
    return removed;
}

std::string DevicePortFolder::Link(const std::string& device, int com_number) {
    if (!folder_.empty()) return "a device is linked already";
    std::error_code ec;
    const fs::path target = fs::absolute(device, ec);
    if (ec) return "invalid device path \"" + device + "\"";
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return "no folder for temporary files";
    RemoveStale(temp);
    std::string pattern = (temp / kFolderPattern).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return "cannot make a port folder in " + temp.string();
    }
    folder_ = pattern;
    lock_fd_ = OpenFolder(folder_);
    const bool locked = lock_fd_ >= 0 && ::flock(lock_fd_, LOCK_EX | LOCK_NB) == 0;
    if (locked) fs::create_symlink(target, folder_ / ("COM" + std::to_string(com_number)), ec);
    if (!locked || ec) {
        fs::remove_all(folder_, ec);
        folder_.clear();
        if (lock_fd_ >= 0) ::close(lock_fd_);
        lock_fd_ = -1;
        return locked ? "cannot link the device \"" + device + "\""
                      : "cannot lock the port folder " + pattern;
    }
    if (const char* old = std::getenv(kPortDirVariable)) old_port_dir_ = old;
    setenv(kPortDirVariable, folder_.c_str(), 1);
    return {};
}

bool LinkDevice(const PortChoice& choice, DevicePortFolder& folder, const char* tool) {
    if (choice.device.empty()) return true;
    const std::string error = folder.Link(choice.device, choice.device_com);
    if (error.empty()) return true;
    std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
    return false;
}

}  // namespace hxtools
