// Directory listings of file requests, sent in pieces of at most 1000 entries.
#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "linkengine/session/records.h"
#include "platform/path_map.h"

namespace hxr {

// Asking for this path continues the previous listing instead of starting a new one. It is
// compared as the terminal sent it, before any mapping.
inline constexpr std::string_view kListingContinuePath = "\\Windows\\kernel.dll\\";

// Entries of one listing request.
inline constexpr size_t kListingPiece = HXCOMM_MAX_LISTING;

// Enumerates a listing request into entries (first level only, "." and ".." skipped, sorted by
// name without case): a path ending in "\" lists that folder, a path naming an existing folder
// lists its contents, anything else is a pattern in its folder. Each entry's file name is the
// folder part of the request as it was sent plus the entry's name; times are local (the bias of
// the file's own date, so entries from the other season may differ by an hour from a Windows
// host's). Returns 0 or the system error number that prevented the enumeration.
int EnumerateListing(const PathMap& map, std::string_view wire_path,
                     std::vector<HXCOMM_FileInfo>& out);

// The listing that later requests continue, with its continuation position. One per process; tests
// make their own.
class MasterListing {
  public:
    static MasterListing& Process();

    // Replaces the listing; the position goes back to its first entry.
    void Reset(std::vector<HXCOMM_FileInfo> entries);
    // Up to max entries from the position on; the position does not move.
    std::vector<HXCOMM_FileInfo> Take(size_t max) const;
    // Moves the position on by n sent entries (never past the end).
    void Advance(size_t n);
    size_t Position() const;
    size_t Size() const;

  private:
    mutable std::mutex mutex_;
    std::vector<HXCOMM_FileInfo> entries_;
    size_t position_ = 0;
};

}  // namespace hxr
