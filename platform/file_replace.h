// Changing a file that several processes read and write: writers take an exclusive lock on
// "<file>.lock" for their whole read-change-write, and a new content replaces the file in one
// rename, so a reader sees the old or the new file, never a half-written one.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace plat::file {

// The exclusive writers' lock of a file, held until the object is destroyed. The lock file is
// made when missing (0644 less the umask: the lock needs only read access).
class WriterLock {
  public:
    WriterLock() = default;
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // 0 or a plat::SysError number.
    int Acquire(const std::string& file);

  private:
    int fd_ = -1;
};

struct ReplaceOptions {
    mode_t new_mode = 0644;      // a new file's mode, less the umask
    bool no_world_write = true;  // the write bit for others is always cleared
};

// Writes `bytes` to a temporary file beside `file` (a symbolic link's target), fsyncs it and
// renames it over the file. The old file's mode and group pass to the new one (the group as far
// as the caller may set it). 0 or a plat::SysError number; on failure the temporary file is
// removed and the file is left as it was.
int ReplaceFile(const std::string& file, std::string_view bytes, const ReplaceOptions& options);

// The bytes of a regular file, read without waiting (a FIFO in its place is refused). 0 or a
// plat::SysError number: kErrFileNotFound when it or a folder on its path is missing,
// kErrAccessDenied for what is not a regular file, kErrGeneric above max_size bytes; `out` is
// empty on failure.
int ReadWholeFile(const std::string& file, size_t max_size, std::string* out);

// The folder part of a path: "." without a "/", "/" for a file in the root.
std::string FolderOf(const std::string& file);

}  // namespace plat::file
