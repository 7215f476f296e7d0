#include "tools/common/remote_path.h"

#include <cctype>
#include <vector>

#include "platform/codepage.h"

namespace hxtools {

namespace {

bool HasDrive(std::string_view p) {
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

std::vector<std::string> Parts(std::string_view p) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : p) {
        if (IsSeparator(c)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasWildcard(std::string_view path) {
    return path.find_first_of("*?") != std::string_view::npos;
}

std::string RemoteFolder(std::string_view path) {
    const size_t cut = path.find_last_of("\\/");
    if (cut != std::string_view::npos) return std::string(path.substr(0, cut + 1));
    return HasDrive(path) ? std::string(path.substr(0, 2)) : std::string();
}

std::string RemoteName(std::string_view path) {
    const size_t cut = path.find_last_of("\\/");
    if (cut != std::string_view::npos) return std::string(path.substr(cut + 1));
    return std::string(HasDrive(path) ? path.substr(2) : path);
}

std::string RemoteJoin(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && !IsSeparator(out.back()) && !(out.size() == 2 && HasDrive(out))) {
        out += '\\';
    }
    while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
    return out + std::string(name);
}

std::string WithoutTrailingSeparator(std::string_view path) {
    std::string out(path);
    while (out.size() > 1 && IsSeparator(out.back()) && !(out.size() == 3 && HasDrive(out))) {
        out.pop_back();
    }
    return out;
}

bool IsRemoteRoot(std::string_view path) {
    if (HasDrive(path)) path.remove_prefix(2);
    return path.find_first_not_of("\\/") == std::string_view::npos;
}

bool NameMatches(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool LeavesRoot(std::string_view path) {
    if (HasDrive(path)) path.remove_prefix(2);
    int depth = 0;
    for (const std::string& part : Parts(path)) {
        if (part == "..") {
            if (--depth < 0) return true;
        } else if (part != ".") {
            ++depth;
        }
    }
    return false;
}

std::string RemoteResolve(std::string_view cwd, std::string_view path) {
    const bool absolute = HasDrive(path) || (!path.empty() && IsSeparator(path.front()));
    std::string drive;
    std::string_view base = absolute ? std::string_view() : cwd;
    std::string_view rest = path;
    if (HasDrive(rest)) {
        drive = std::string(rest.substr(0, 2));
        rest.remove_prefix(2);
    } else if (!absolute && HasDrive(base)) {
        drive = std::string(base.substr(0, 2));
        base.remove_prefix(2);
    }
    std::vector<std::string> parts;
    for (const std::string_view piece : {base, rest}) {
        for (const std::string& part : Parts(piece)) {
            if (part == ".") continue;
            if (part == "..") {
                if (!parts.empty()) parts.pop_back();
                continue;
            }
            parts.push_back(part);
        }
    }
    std::string out = drive + "\\";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "\\" : "") + parts[i];
    const bool folder = !path.empty() && (IsSeparator(path.back()) || RemoteName(path) == "." ||
                                          RemoteName(path) == "..");
    if (folder && !parts.empty()) out += '\\';
    return out;
}

std::string CodePageProblem(std::string_view path) {
    const auto wire = plat::cp::LocalToWire(path);
    if (!wire || !wire->lossy) return {};
    return "the terminal's code page (" + plat::cp::WireCp() + ") cannot hold the name";
}

}  // namespace hxtools
