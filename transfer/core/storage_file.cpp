/*
 * Creates files under names not yet taken, copies data between descriptors and replaces unfit
 * characters in names. CreateFreshFile asks FindEntry about each candidate, then lets an exclusive
 * open decide, and moves on to the next NumberedName when the name is taken. Failures come back as
 * platform error codes, with 0 for success.
 */
#include "transfer/core/storage_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/path_map.h"
#include "platform/sys_error.h"

namespace hxr::transfer {
namespace {

constexpr int kMaxNumber = 99999;  // the search gives up with "already exists" after this
constexpr mode_t kNewFileMode = 0666;

}  // namespace

FolderEntry FindEntry(const std::string& folder, const std::string& name) {
    FolderEntry e;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        e.error = plat::kErrInvalidName;
        return e;
    }
    // The folder is the caller's own; the name alone is looked up in it.
    const MappedPath m = PathMap(std::string(), folder, true).Map(name, PathRoot::kReceive);
    if (!m.ok()) {
        e.error = m.error;
        return e;
    }
    e.path = m.path;
    struct stat st {};
    // lstat does not follow links, so a dangling link still counts as taken; a failure of another
    // kind reads as free and shows up at the open.
    e.exists = lstat(e.path.c_str(), &st) == 0;
    return e;
}

std::string NumberedName(const std::string& name, int n) {
    const std::string number = "~" + std::to_string(n);
    const size_t dot = name.find_last_of('.');
    // The last dot decides: a.tar.gz with 1 gives a.tar~1.gz, and .profile gives ~1.profile.
    if (dot == std::string::npos) return name + number;
    return name.substr(0, dot) + number + name.substr(dot);
}

CreatedFile CreateFreshFile(const std::string& folder, const std::string& name, bool try_plain) {
    CreatedFile out;
    for (int n = try_plain ? 0 : 1; n <= kMaxNumber; ++n) {
        const FolderEntry e = FindEntry(folder, n == 0 ? name : NumberedName(name, n));
        if (e.error != 0) {
            out.error = e.error;
            return out;
        }
        if (e.exists) continue;
        // O_EXCL refuses a name created since the lookup, which then counts as taken and leads to
        // the next number.
        UniqueFd fd(::open(e.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
        if (fd.valid()) {
            out.fd = std::move(fd);
            out.path = e.path;
            return out;
        }
        if (errno != EEXIST) {
            out.error = plat::FromErrno(errno);
            out.path = e.path;
            return out;
        }
    }
    out.error = plat::kErrAlreadyExists;
    return out;
}

int CopyStream(int from, int to) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return plat::FromErrno(errno);
        }
        // write may take less than asked, so the rest is offered again before the next read.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return plat::FromErrno(errno);
            }
            done += put;
        }
    }
}

std::string SafeComponent(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool only_dots = true;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) c = '_';
        if (c != '.') only_dots = false;
        out += c;
    }
    // An empty name counts as dots only, so it becomes an underscore just as . and .. do.
    return only_dots ? std::string("_") : out;
}

std::string NameOf(const std::string& path) {
    // A path ending in a slash gives an empty name.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace hxr::transfer
