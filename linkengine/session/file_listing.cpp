#include "linkengine/session/file_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <string>

#include "linkengine/records/text_util.h"
#include "platform/path_text.h"
#include "platform/sys_error.h"
#include "platform/wildcard.h"

namespace hxr {

namespace {

// Length of the folder part of a request path: up to and including its last separator, or the
// drive ("A:") when there is no separator.
size_t FolderPartLength(std::string_view path) {
    size_t sep = path.find_last_of("\\/");
    if (sep != std::string_view::npos) return sep + 1;
    if (path.size() >= 2 && path[1] == ':') return 2;
    return 0;
}

bool LessFolded(const HXCOMM_FileInfo& a, const HXCOMM_FileInfo& b) {
    std::string_view x(a.filename, TextLength(a.filename));
    std::string_view y(b.filename, TextLength(b.filename));
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [](char l, char r) { return FoldAscii(l) < FoldAscii(r); });
}

void FillTime(HXCOMM_FileInfo& info, time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return;
    info.year = static_cast<uint16_t>(tm.tm_year + 1900);
    info.month = static_cast<uint8_t>(tm.tm_mon + 1);
    info.day = static_cast<uint8_t>(tm.tm_mday);
    info.hour = static_cast<uint8_t>(tm.tm_hour);
    info.minute = static_cast<uint8_t>(tm.tm_min);
    info.second = static_cast<uint8_t>(tm.tm_sec);
}

bool IsDirectory(const MappedPath& m) {
    struct stat st {};
    return m.ok() && stat(m.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int EnumerateListing(const PathMap& map, std::string_view wire_path,
                     std::vector<HXCOMM_FileInfo>& out) {
    out.clear();
    std::string pattern(wire_path);
    if (!pattern.empty() && IsSeparator(pattern.back())) {
        pattern += '*';
    } else if (IsDirectory(map.Map(pattern, PathRoot::kSend))) {
        pattern += "\\*";
    }
    size_t folder_len = FolderPartLength(pattern);
    std::string_view folder_part(pattern.data(), folder_len);
    std::string_view name_pattern = std::string_view(pattern).substr(folder_len);

    MappedPath folder = map.Map(folder_part, PathRoot::kSend);
    if (!folder.ok()) return folder.error;
    DirHandle dir(opendir(folder.path.c_str()));
    if (!dir) return plat::FromErrno(errno);
    while (dirent* e = readdir(dir.get())) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!WildcardMatch(name_pattern, name)) continue;
        // A name that does not fit the record cannot be asked for again; leave it out rather than
        // send a truncated one.
        if (folder_part.size() + name.size() >= sizeof(HXCOMM_FileInfo::filename)) continue;
        std::string local = folder.path + "/" + std::string(name);
        struct stat st {};
        if (lstat(local.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            // Describe the link's target, but never one outside the folder.
            if (map.confined() && !RealPathInside(local, map.Folder(PathRoot::kSend))) continue;
            if (stat(local.c_str(), &st) != 0) continue;
        }
        HXCOMM_FileInfo info{};
        info.attribute = S_ISDIR(st.st_mode) ? 1 : 2;
        info.filesize = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
        std::string full(folder_part);
        full += name;
        CopyText(info.filename, full.c_str());
        FillTime(info, st.st_mtime);
        out.push_back(info);
    }
    std::sort(out.begin(), out.end(), LessFolded);
    return 0;
}

MasterListing& MasterListing::Process() {
    static MasterListing listing;
    return listing;
}

void MasterListing::Reset(std::vector<HXCOMM_FileInfo> entries) {
    std::lock_guard lock(mutex_);
    entries_ = std::move(entries);
    position_ = 0;
}

std::vector<HXCOMM_FileInfo> MasterListing::Take(size_t max) const {
    std::lock_guard lock(mutex_);
    size_t n = std::min(max, entries_.size() - position_);
    auto first = entries_.begin() + static_cast<std::ptrdiff_t>(position_);
    return {first, first + static_cast<std::ptrdiff_t>(n)};
}

void MasterListing::Advance(size_t n) {
    std::lock_guard lock(mutex_);
    position_ += std::min(n, entries_.size() - position_);
}

size_t MasterListing::Position() const {
    std::lock_guard lock(mutex_);
    return position_;
}

size_t MasterListing::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace hxr
