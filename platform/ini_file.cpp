// Profile files on disk: read without a lock (a save replaces the file in one rename), saved
// under the writers' lock with a fresh read, so that two processes merge per key.
#include "platform/file_replace.h"
#include "platform/ini_profile.h"
#include "platform/sys_error.h"

namespace plat::ini {

namespace {

// Far above any real settings file; keeps a stray huge file from being read into memory.
constexpr size_t kMaxFileSize = 64 << 20;

}  // namespace

LoadResult LoadProfile(const std::string& path) {
    LoadResult result;
    std::string bytes;
    result.error = file::ReadWholeFile(path, kMaxFileSize, &bytes);
    if (result.error == kErrNone) result.doc = ProfileDocument::Parse(DecodeFileBytes(bytes));
    return result;
}

int SaveProfile(const std::string& path, std::span<const ProfilePut> puts) {
    file::WriterLock lock;
    if (int rc = lock.Acquire(path)) return rc;
    std::string bytes;
    int rc = file::ReadWholeFile(path, kMaxFileSize, &bytes);
    if (rc != kErrNone && rc != kErrFileNotFound) return rc;
    ProfileDocument doc = ProfileDocument::Parse(DecodeFileBytes(bytes));
    for (const ProfilePut& put : puts) doc.Put(put.section, put.key, put.value);
    std::string text = doc.Serialize();
    if (rc == kErrNone && text == bytes) return kErrNone;  // nothing changed, not even line ends
    return file::ReplaceFile(path, text, {.new_mode = 0664, .no_world_write = true});
}

}  // namespace plat::ini
