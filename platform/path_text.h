// Small pieces of local path text handling that the file library's parts share.
#pragma once

#include <dirent.h>

#include <memory>
#include <string>

namespace hxr {

// Terminals separate with "\", local paths with "/"; both count where either may come.
inline bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The folder part of a local path ("." for a bare name, "/" for a name in the root).
inline std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

}  // namespace hxr
