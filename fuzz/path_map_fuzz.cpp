// Arbitrary request paths through the confined mapper: whatever it accepts must lie below the
// folder, lexically and by the real path of the part that exists.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/path_map.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// A small tree with the kinds of entries the mapper treats differently: folders, names that
// differ only in case, a link inside and links leading out.
const std::string& Root() {
    static const std::string root = [] {
        char tmpl[] = "/tmp/path_map_fuzz_XXXXXX";
        Check(mkdtemp(tmpl) != nullptr);
        std::string base = tmpl;
        static std::string cleanup = base;
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(cleanup, ec);
        });
        std::string r = base + "/root";
        mkdir(r.c_str(), 0700);
        mkdir((r + "/Sub").c_str(), 0700);
        mkdir((r + "/Sub/Deep").c_str(), 0700);
        mkdir((r + "/ab").c_str(), 0700);
        mkdir((r + "/AB").c_str(), 0700);
        mkdir((base + "/outside").c_str(), 0700);
        symlink("Sub", (r + "/inner").c_str());
        symlink((base + "/outside").c_str(), (r + "/out").c_str());
        symlink("../..", (r + "/Sub/up").c_str());
        symlink("/nowhere/at/all", (r + "/dangling").c_str());
        return r;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = Root();
    static const hxr::PathMap map(root, root, true);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hxr::MappedPath m = map.Map(text, hxr::PathRoot::kReceive);
    if (!m.ok()) {
        Check(m.path.empty() && m.error != 0);
        return 0;
    }
    const std::string& p = m.path;
    Check(p.size() <= hxr::kMaxLocalPath);
    Check(p == root || (p.size() > root.size() && p.compare(0, root.size(), root) == 0 &&
                        p[root.size()] == '/'));
    // Below the folder: no empty, "." or ".." components.
    std::string_view rest = std::string_view(p).substr(root.size());
    size_t start = 0;
    while (start < rest.size()) {
        Check(rest[start] == '/');
        size_t end = rest.find('/', start + 1);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view comp = rest.substr(start + 1, end - start - 1);
        Check(!comp.empty() && comp != "." && comp != "..");
        start = end;
    }
    // The part that exists resolves inside the folder.
    std::string existing = p;
    struct stat st {};
    while (lstat(existing.c_str(), &st) != 0) existing.resize(existing.find_last_of('/'));
    Check(hxr::RealPathInside(existing, root));
    return 0;
}
