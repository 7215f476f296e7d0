#include "platform/path_map.h"

#include <dirent.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/path_text.h"
#include "platform/sys_error.h"
#include "platform/wildcard.h"

namespace hxr {

namespace {

std::string TrimFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string Join(const std::string& dir, std::string_view name) {
    std::string out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

std::vector<std::string_view> SplitComponents(std::string_view path) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            if (i > start) out.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

bool RealPath(const std::string& path, std::string& out) {
    std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
    if (!real) return false;
    out = real.get();
    return true;
}

bool Below(const std::string& real, const std::string& real_root) {
    if (real == real_root) return true;
    if (real_root == "/") return true;
    return real.size() > real_root.size() && real.compare(0, real_root.size(), real_root) == 0 &&
           real[real_root.size()] == '/';
}

// The entry of dir that matches name without case; "" when there is none, error 123 when
// several do (the exact name was looked for already).
int FindFolded(const std::string& dir, std::string_view name, std::string& found) {
    found.clear();
    DirHandle d(opendir(dir.empty() ? "." : dir.c_str()));
    if (!d) return 0;
    int matches = 0;
    while (dirent* e = readdir(d.get())) {
        if (EqualsFolded(e->d_name, name)) {
            if (++matches > 1) return plat::kErrInvalidName;
            found = e->d_name;
        }
    }
    return 0;
}

// Appends the components to base one by one, taking the existing entry's own spelling where only
// a match without case exists. In confined mode every existing link must stay below real_root.
int Resolve(std::string& out, const std::vector<std::string_view>& comps, bool confine,
            const std::string& real_root) {
    bool exists = true;  // whether everything so far exists, so that looking further makes sense
    for (std::string_view comp : comps) {
        std::string next = Join(out, comp);
        struct stat st {};
        if (exists && lstat(next.c_str(), &st) != 0) {
            std::string found;
            if (int err = FindFolded(out, comp, found); err != 0) return err;
            if (!found.empty()) {
                next = Join(out, found);
                if (lstat(next.c_str(), &st) != 0) exists = false;
            } else {
                exists = false;
            }
        }
        if (exists && confine && S_ISLNK(st.st_mode)) {
            std::string real;
            if (!RealPath(next, real) || !Below(real, real_root)) return plat::kErrAccessDenied;
        }
        out = std::move(next);
    }
    return 0;
}

}  // namespace

PathMap::PathMap(std::string send_folder, std::string recv_folder, bool confine)
    : send_(TrimFolder(std::move(send_folder))),
      recv_(TrimFolder(std::move(recv_folder))),
      confine_(confine) {}

std::string PathMap::Folder(PathRoot root) const {
    const std::string& f = root == PathRoot::kReceive ? recv_ : send_;
    return f.empty() ? std::string(".") : f;
}

MappedPath PathMap::Map(std::string_view path, PathRoot root) const {
    MappedPath r;
    if (path.find('\0') != std::string_view::npos) {
        r.error = plat::kErrInvalidName;
        return r;
    }
    const std::string& folder = root == PathRoot::kReceive ? recv_ : send_;
    std::string_view rest = path;
    bool drive = rest.size() >= 2 && rest[1] == ':';
    if (drive) rest.remove_prefix(2);
    bool absolute = !rest.empty() && IsSeparator(rest.front());
    std::vector<std::string_view> comps = SplitComponents(rest);

    std::string real_root;
    if (confine_) {
        std::vector<std::string_view> norm;
        for (std::string_view c : comps) {
            if (c == ".") continue;
            if (c == "..") {
                if (norm.empty()) {
                    r.error = plat::kErrAccessDenied;
                    return r;
                }
                norm.pop_back();
                continue;
            }
            norm.push_back(c);
        }
        comps = std::move(norm);
        r.path = Folder(root);
        // A folder that does not exist yet has nothing below it that could lead outside.
        if (!RealPath(r.path, real_root)) real_root.clear();
    } else if (absolute && !drive) {
        r.path = "/";
    } else {
        // A drive means nothing here: its path counts as relative to the folder.
        r.path = folder;
    }
    int err = Resolve(r.path, comps, confine_ && !real_root.empty(), real_root);
    if (err == 0 && r.path.empty()) r.path = ".";
    if (err == 0 && r.path.size() > kMaxLocalPath) err = plat::kErrFilenameTooLong;
    if (err != 0) {
        r.error = err;
        r.path.clear();
    }
    return r;
}

bool RealPathInside(const std::string& path, const std::string& folder) {
    std::string real, real_root;
    return RealPath(path, real) && RealPath(folder, real_root) && Below(real, real_root);
}

}  // namespace hxr
