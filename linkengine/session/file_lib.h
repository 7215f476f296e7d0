// The file library of the data phases: the open file of a transfer, received files written
// safely, and the listing a job sends. Plus the two memory-side byte sources and sinks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linkengine/session/data_iterator.h"
#include "linkengine/session/file_listing.h"
#include "linkengine/session/file_ops.h"
#include "linkengine/session/records.h"
#include "platform/path_map.h"

// A received file is written straight into a temporary file in the destination's own folder (a
// file without a name, or "_cm" plus a unique suffix where the file system has no such files),
// flushed, and renamed over the destination in one step at Commit, so the previous file stays
// intact until the new one is complete and a failed or aborted receive leaves no trace. The
// destination's missing folders are made when the file is opened, since the temporary file has to
// live in them; they stay when the receive fails.
class FileLib : public DataIterator {
  public:
    // No session: paths are used as they are.
    FileLib();
    explicit FileLib(hxr::PathMap map, hxr::MasterListing& master = hxr::MasterListing::Process());
    ~FileLib() override;
    FileLib(const FileLib&) = delete;
    FileLib& operator=(const FileLib&) = delete;

    // Opens a file to send ("r"), mapped for sending; 0 or the system error number.
    int OpenRead(std::string_view path);
    // Opens a received file ("w"), mapped for receiving: creates the temporary file.
    int OpenWrite(std::string_view path);
    // Puts the received file in place; with attributes, applies the read-only bit (0x01 clears the
    // write permissions, its absence restores the owner's). On failure (result HXCOMM_INCOMPLETE,
    // sys_error for "flush err(%d)") the temporary file is gone and the old file is untouched.
    hxr::FileOpResult Commit(std::optional<uint32_t> attributes = std::nullopt);
    // Closes the file; a received file not committed is discarded.
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }  // the mapped path of the open file
    const hxr::PathMap& Map() const { return map_; }

    // DataIterator: -1 when no file is open for that direction.
    long Read(void* buf, long len) override;
    long Write(const void* buf, long len) override;

    // Starts a listing of path, or continues the previous one for the continuation path, and
    // takes at most 1000 entries from the continuation position on. Returns their number.
    uint32_t FileFind(std::string_view path);
    const std::vector<HXCOMM_FileInfo>& Entries() const { return entries_; }
    // Copies up to max further entries for sending; each one moves the continuation on.
    size_t ReadEntries(HXCOMM_FileInfo* out, size_t max);

  private:
    // Moves the buffered bytes of a received file to the temporary file; false on failure.
    bool FlushWrites();
    // Gives the anonymous temporary file a unique name in its folder; 0 or errno.
    int NameTemporaryFile();

    // Files move in large pieces: blocks are small, system calls are not free.
    static constexpr size_t kIoBufferSize = 64 * 1024;

    hxr::PathMap map_;
    hxr::MasterListing* master_;
    int fd_ = -1;
    std::unique_ptr<char[]> io_buf_;
    size_t io_len_ = 0;  // bytes waiting to be written, or read ahead and not handed out
    size_t io_pos_ = 0;  // reading: the next byte to hand out
    bool writing_ = false;
    std::string path_;
    std::string temp_path_;
    std::vector<HXCOMM_FileInfo> entries_;
    size_t entry_pos_ = 0;
};

// Reads the entries of a FileLib's listing as whole 288-byte records, as many as fit in each
// request; writes nothing.
class FindFileIter : public DataIterator {
  public:
    explicit FindFileIter(FileLib& lib) : lib_(lib) {}
    long Read(void* buf, long len) override;
    long Write(const void*, long) override { return -1; }

  private:
    FileLib& lib_;
};

// Writes into a memory area, advancing; a write that does not fit is refused whole, so nothing is
// ever written past the area. Reads nothing.
class MemIter : public DataIterator {
  public:
    MemIter(void* area, size_t size) : area_(static_cast<unsigned char*>(area)), size_(size) {}
    long Read(void*, long) override { return -1; }
    long Write(const void* buf, long len) override;
    size_t Written() const { return used_; }

  private:
    unsigned char* area_;
    size_t size_;
    size_t used_ = 0;
};
