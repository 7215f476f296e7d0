#include "linkengine/session/file_lib.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/path_text.h"
#include "platform/sys_error.h"

namespace {

using hxr::ParentOf;

// The process's file-creation mask, read without changing it (umask() would, for a moment, for
// every thread).
mode_t CurrentUmask() {
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("Umask:", 0) == 0)
                return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
        return static_cast<mode_t>(022);
    }();
    return mask;
}

// Permissions of the new file: those of the file it replaces, else the usual ones of a new file;
// then the received read-only bit.
mode_t NewFileMode(const std::string& dest, std::optional<uint32_t> attributes) {
    struct stat st {};
    mode_t mode = (stat(dest.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? (st.st_mode & 07777)
                                                                        : (0666 & ~CurrentUmask());
    if (attributes) {
        if (*attributes & hxr::kAttrReadOnly) {
            mode &= ~static_cast<mode_t>(0222);
        } else {
            mode |= S_IWUSR;
        }
    }
    return mode;
}

void SyncFolder(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

FileLib::FileLib() : master_(&hxr::MasterListing::Process()) {}

FileLib::FileLib(hxr::PathMap map, hxr::MasterListing& master)
    : map_(std::move(map)), master_(&master) {}

FileLib::~FileLib() {
    Close();
}

int FileLib::OpenRead(std::string_view path) {
    Close();
    if (int err = hxr::CheckNameChars(path); err != 0) return err;
    hxr::MappedPath m = map_.Map(path, hxr::PathRoot::kSend);
    if (!m.ok()) return m.error;
    int fd = open(m.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return plat::FromErrno(errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return plat::kErrAccessDenied;
    }
    fd_ = fd;
    writing_ = false;
    path_ = std::move(m.path);
    return 0;
}

int FileLib::OpenWrite(std::string_view path) {
    Close();
    if (int err = hxr::CheckNameChars(path); err != 0) return err;
    hxr::MappedPath m = map_.Map(path, hxr::PathRoot::kReceive);
    if (!m.ok()) return m.error;
    struct stat st {};
    if (stat(m.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return plat::kErrAccessDenied;
    std::string dir = ParentOf(m.path);
    if (int err = hxr::CreateFolderPath(dir); err != 0) return err;
    // A file without a name until it is complete: a process killed mid-transfer leaves nothing
    // behind. Where the file system cannot do that, a named temporary file.
    std::string temp;
    int fd = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        temp = dir + "/_cmXXXXXX";
        fd = mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return plat::FromErrno(errno);
    }
    fd_ = fd;
    writing_ = true;
    path_ = std::move(m.path);
    temp_path_ = std::move(temp);
    return 0;
}

int FileLib::NameTemporaryFile() {
    const std::string dir = ParentOf(path_);
    const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = dir + "/_cmXXXXXX";
        // A fresh unique name, then the anonymous file linked under it.
        int probe = mkostemp(name.data(), O_CLOEXEC);
        if (probe < 0) return errno;
        close(probe);
        unlink(name.c_str());
        if (linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp_path_ = std::move(name);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

hxr::FileOpResult FileLib::Commit(std::optional<uint32_t> attributes) {
    if (fd_ < 0 || !writing_) return {HXCOMM_INCOMPLETE, plat::kErrInvalidName};
    int err = 0;
    if (!FlushWrites()) err = errno ? errno : EIO;
    if (err == 0 && (fchmod(fd_, NewFileMode(path_, attributes)) != 0 || fsync(fd_) != 0))
        err = errno;
    if (err == 0 && temp_path_.empty()) err = NameTemporaryFile();
    if (close(fd_) != 0 && err == 0) err = errno;
    fd_ = -1;
    // rename replaces the destination in one step: until here the old file is untouched.
    if (err == 0 && rename(temp_path_.c_str(), path_.c_str()) != 0) err = errno;
    if (err != 0) {
        if (!temp_path_.empty()) unlink(temp_path_.c_str());
        temp_path_.clear();
        return {HXCOMM_INCOMPLETE, plat::FromErrno(err)};
    }
    SyncFolder(ParentOf(path_));
    temp_path_.clear();
    return {};
}

void FileLib::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    io_len_ = 0;
    io_pos_ = 0;
    if (!temp_path_.empty()) unlink(temp_path_.c_str());
    temp_path_.clear();
    writing_ = false;
}

long FileLib::Read(void* buf, long len) {
    if (fd_ < 0 || writing_ || len < 0) return -1;
    if (!io_buf_) io_buf_ = std::make_unique<char[]>(kIoBufferSize);
    if (io_pos_ == io_len_) {
        io_pos_ = io_len_ = 0;
        for (;;) {
            ssize_t n = read(fd_, io_buf_.get(), kIoBufferSize);
            if (n >= 0) {
                io_len_ = static_cast<size_t>(n);
                break;
            }
            if (errno != EINTR) return -1;
        }
    }
    const size_t n = std::min(static_cast<size_t>(len), io_len_ - io_pos_);
    if (n) std::memcpy(buf, io_buf_.get() + io_pos_, n);
    io_pos_ += n;
    return static_cast<long>(n);
}

bool FileLib::FlushWrites() {
    size_t done = 0;
    while (done < io_len_) {
        ssize_t n = write(fd_, io_buf_.get() + done, io_len_ - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    io_len_ = 0;
    return true;
}

long FileLib::Write(const void* buf, long len) {
    if (fd_ < 0 || !writing_ || len < 0) return -1;
    if (!io_buf_) io_buf_ = std::make_unique<char[]>(kIoBufferSize);
    const char* p = static_cast<const char*>(buf);
    size_t left = static_cast<size_t>(len);
    while (left > 0) {
        if (io_len_ == kIoBufferSize && !FlushWrites()) return -1;
        const size_t n = std::min(left, kIoBufferSize - io_len_);
        std::memcpy(io_buf_.get() + io_len_, p, n);
        io_len_ += n;
        p += n;
        left -= n;
    }
    return len;
}

uint32_t FileLib::FileFind(std::string_view path) {
    if (path != hxr::kListingContinuePath) {
        std::vector<HXCOMM_FileInfo> all;
        hxr::EnumerateListing(map_, path, all);
        master_->Reset(std::move(all));
    }
    entries_ = master_->Take(hxr::kListingPiece);
    entry_pos_ = 0;
    return static_cast<uint32_t>(entries_.size());
}

size_t FileLib::ReadEntries(HXCOMM_FileInfo* out, size_t max) {
    size_t n = std::min(max, entries_.size() - entry_pos_);
    if (n) std::memcpy(out, entries_.data() + entry_pos_, n * sizeof(HXCOMM_FileInfo));
    entry_pos_ += n;
    master_->Advance(n);
    return n;
}

long FindFileIter::Read(void* buf, long len) {
    if (len < 0) return -1;
    size_t records = static_cast<size_t>(len) / sizeof(HXCOMM_FileInfo);
    size_t n = lib_.ReadEntries(static_cast<HXCOMM_FileInfo*>(buf), records);
    return static_cast<long>(n * sizeof(HXCOMM_FileInfo));
}

long MemIter::Write(const void* buf, long len) {
    if (len < 0 || static_cast<size_t>(len) > size_ - used_) return -1;
    if (len > 0) std::memcpy(area_ + used_, buf, static_cast<size_t>(len));
    used_ += static_cast<size_t>(len);
    return len;
}
