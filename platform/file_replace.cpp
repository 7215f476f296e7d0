/*
 * Replaces a file as a whole, so that readers see either the old content or the new, and reads
 * whole files up to a size limit. ReplaceFile writes a temporary file beside the target, gives it
 * the old file's group and mode, flushes it and renames it over the target. It takes no lock
 * itself; WriterLock is the separate means by which cooperating writers take turns. Failures come
 * back as codes made from errno.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/sys_error.h"
#include "platform/unique_fd.h"

namespace plat::file {

namespace {

using Fd = UniqueFd;

// write may take only part of the data: if 6 of 10 bytes went out, the loop goes on with the other
// 4.
int WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return FromErrno(errno);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return kErrNone;
}

// A symbolic link is replaced at its target, so the link stays.
std::string Target(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(file.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : file;
}

// A new temporary file beside `file`, created exclusively so that the umask applies to `mode`.
int CreateTemp(const std::string& file, mode_t mode, std::string* name) {
    // The process id separates processes and the atomic counter separates threads. A name that is
    // already taken, such as a leftover file, just moves on to the next number.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = file + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
        int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Flushes the folder entry that the rename changed. Failure is ignored, since the file has already
// been replaced by then.
void SyncFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) (void)::fsync(dir.get());
}

}  // namespace

WriterLock::~WriterLock() {
    // Closing the descriptor releases the lock; the lock file itself stays.
    if (fd_ >= 0) ::close(fd_);
}

// Waits without a time limit until the lock is free; an object that already holds one returns at
// once. The lock sits on a separate file because a rename puts a new inode in the target's place,
// and a lock on the old inode would not hold back later openers.
int WriterLock::Acquire(const std::string& file) {
    if (fd_ >= 0) return kErrNone;
    const std::string lock_path = file + ".lock";
    int fd = ::open(lock_path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return FromErrno(errno);
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        int rc = FromErrno(errno);
        ::close(fd);
        return rc;
    }
    fd_ = fd;
    return kErrNone;
}

int ReadWholeFile(const std::string& file, size_t max_size, std::string* out) {
    out->clear();
    // Non-blocking, so that a FIFO in the file's place cannot hang the open.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return errno == ENOTDIR ? kErrFileNotFound : FromErrno(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FromErrno(errno);
    if (!S_ISREG(st.st_mode)) return kErrAccessDenied;
    if (static_cast<uintmax_t>(st.st_size) > max_size) return kErrGeneric;
    out->reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    int rc = kErrNone;
    while (true) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) rc = FromErrno(errno);
            break;
        }
        out->append(buf, static_cast<size_t>(n));
        // Checked again while reading, because the file can grow after fstat.
        if (out->size() > max_size) {
            rc = kErrGeneric;
            break;
        }
    }
    if (rc != kErrNone) out->clear();
    return rc;
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".".
std::string FolderOf(const std::string& file) {
    size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

int ReplaceFile(const std::string& file, std::string_view bytes, const ReplaceOptions& options) {
    const std::string target = Target(file);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;

    std::string tmp;
    mode_t mode = options.new_mode & 07777;
    if (options.no_world_write) mode &= ~static_cast<mode_t>(S_IWOTH);
    Fd out(CreateTemp(target, mode, &tmp));
    if (out.get() < 0) return FromErrno(errno);
    int rc = WriteAll(out.get(), bytes);
    if (rc == kErrNone && exists) {
        // The group first: a change of group clears the set-id bits.
        struct stat now {};
        if (::fstat(out.get(), &now) == 0 && now.st_gid != old.st_gid)
            (void)::fchown(out.get(), static_cast<uid_t>(-1), old.st_gid);
        // An existing file's mode overrides new_mode, and fchmod ignores the umask. With
        // no_world_write, 0666 becomes 0664.
        mode_t keep = old.st_mode & 07777;
        if (options.no_world_write) keep &= ~static_cast<mode_t>(S_IWOTH);
        if (::fchmod(out.get(), keep) != 0) rc = FromErrno(errno);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete content.
    if (rc == kErrNone && ::fsync(out.get()) != 0) rc = FromErrno(errno);
    // Close runs even after a failure, but its error counts only if no earlier one is held.
    if (int closed = out.Close(); rc == kErrNone) rc = closed;
    if (rc == kErrNone && ::rename(tmp.c_str(), target.c_str()) != 0) rc = FromErrno(errno);
    if (rc != kErrNone) {
        ::unlink(tmp.c_str());
        return rc;
    }
    SyncFolder(FolderOf(target));
    return kErrNone;
}

}  // namespace plat::file
