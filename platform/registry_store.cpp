#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/file_replace.h"
#include "platform/sys_error.h"
#include "platform/unique_fd.h"

namespace plat::reg {

namespace {

// Far above any real store; keeps a stray huge file from being read into memory.
constexpr off_t kMaxFileSize = 64 << 20;

using Fd = UniqueFd;

int Flock(int fd, int op) {
    while (::flock(fd, op) != 0) {
        if (errno != EINTR) return FromErrno(errno);
    }
    return kOk;
}

int MakeFolders(const std::string& folder) {
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos != folder.size() && folder[pos] != '/') continue;
        std::string part = folder.substr(0, pos);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return FromErrno(errno);
    }
    return kOk;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

int OpenPath(std::string_view path, std::vector<std::string>* parts) {
    auto split = SplitKeyPath(path);
    if (!split) return kInvalidParameter;
    *parts = std::move(*split);
    return kOk;
}

int Change(Root root, std::string_view path,
           const std::function<int(Document&, std::span<const std::string>)>& change) {
    std::vector<std::string> parts;
    if (int rc = OpenPath(path, &parts)) return rc;
    return UpdateDocument(StorePath(root), [&](Document& doc) { return change(doc, parts); });
}

}  // namespace

std::string StorePath(Root root) {
    if (const char* one = std::getenv("HXR_REGISTRY"); one && *one) return one;
    if (root != Root::kCurrentUser) return "/etc/hxr/registry.reg";
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.config";
    return base + "/hxr/registry.reg";
}

int ReadDocument(const std::string& file, Document* out) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            *out = Document();
            return kOk;
        }
        return FromErrno(errno);
    }
    if (int rc = Flock(fd.get(), LOCK_SH)) return rc;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FromErrno(errno);
    if (!S_ISREG(st.st_mode)) return kAccessDenied;
    if (st.st_size > kMaxFileSize) return kInvalidData;
    std::string bytes;
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FromErrno(errno);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
        if (bytes.size() > static_cast<size_t>(kMaxFileSize)) return kInvalidData;
    }
    *out = Document::Parse(bytes);
    return kOk;
}

int UpdateDocument(const std::string& file, const std::function<int(Document&)>& change) {
    if (int rc = MakeFolders(file::FolderOf(file))) return rc;
    file::WriterLock lock;
    if (int rc = lock.Acquire(file)) return rc;

    Document doc;
    if (int rc = ReadDocument(file, &doc)) return rc;
    if (int rc = change(doc)) return rc;
    return file::ReplaceFile(file, doc.Serialize(), {.new_mode = 0644, .no_world_write = false});
}

int OpenKey(Root root, std::string_view path, Key* out) {
    std::vector<std::string> parts;
    if (int rc = OpenPath(path, &parts)) return rc;
    auto doc = std::make_shared<Document>();
    if (int rc = ReadDocument(StorePath(root), doc.get())) return rc;
    if (!doc->KeyExists(root, parts)) return kNotFound;
    out->doc_ = std::move(doc);
    out->root_ = root;
    out->path_ = std::move(parts);
    return kOk;
}

int Key::QueryValue(std::string_view name, Value* out) const {
    if (!doc_) return kInvalidParameter;
    return doc_->Query(root_, path_, name, out);
}

std::vector<std::string> Key::SubKeys() const {
    return doc_ ? doc_->SubKeys(root_, path_) : std::vector<std::string>{};
}

std::vector<std::string> Key::ValueNames() const {
    return doc_ ? doc_->ValueNames(root_, path_) : std::vector<std::string>{};
}

int CreateKey(Root root, std::string_view path) {
    return Change(root, path, [&](Document& d, std::span<const std::string> p) {
        if (p.empty()) return kOk;  // the root always exists
        d.CreateKey(root, p);
        return kOk;
    });
}

int DeleteKey(Root root, std::string_view path) {
    return Change(root, path, [&](Document& d, std::span<const std::string> p) {
        return d.DeleteKey(root, p);
    });
}

int SetDword(Root root, std::string_view path, std::string_view name, uint32_t value) {
    return Change(root, path, [&](Document& d, std::span<const std::string> p) {
        return d.SetDword(root, p, name, value);
    });
}

int SetString(Root root, std::string_view path, std::string_view name, std::string_view text) {
    return Change(root, path, [&](Document& d, std::span<const std::string> p) {
        return d.SetString(root, p, name, text);
    });
}

int SetBinary(Root root, std::string_view path, std::string_view name, uint32_t type,
              std::span<const uint8_t> bytes) {
    return Change(root, path, [&](Document& d, std::span<const std::string> p) {
        return d.SetBinary(root, p, name, type, bytes);
    });
}

int DeleteValue(Root root, std::string_view path, std::string_view name) {
    return Change(root, path, [&](Document& d, std::span<const std::string> p) {
        return d.DeleteValue(root, p, name);
    });
}

}  // namespace plat::reg
