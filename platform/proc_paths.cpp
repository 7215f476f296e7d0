#include "platform/proc_paths.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace plat::proc {
namespace {

std::string DirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string JoinPath(const std::string& dir, std::string_view name) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

}  // namespace

std::string SelfExeDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return {};
    return DirOf(std::string(buf, static_cast<size_t>(n)));
}

std::string ModuleDir(const void* symbol) {
    if (symbol == nullptr) return {};
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
        return {};
    }
    char* real = realpath(info.dli_fname, nullptr);
    if (real == nullptr) return {};
    std::string dir = DirOf(real);
    std::free(real);
    return dir;
}

std::vector<std::string> ProgramSearchDirs(const void* module_symbol) {
    std::vector<std::string> dirs;
    auto add = [&dirs](std::string dir) {
        for (const std::string& d : dirs) {
            if (d == dir) return;
        }
        dirs.push_back(std::move(dir));
    };
    std::string self = SelfExeDir();
    if (!self.empty()) add(self);
    if (module_symbol != nullptr) {
        std::string module = ModuleDir(module_symbol);
        if (!module.empty()) add(module);
    }
    const char* path = std::getenv("PATH");
    if (path != nullptr) {
        std::string_view rest(path);
        for (;;) {
            size_t colon = rest.find(':');
            std::string_view entry = rest.substr(0, colon);
            add(entry.empty() ? std::string(".") : std::string(entry));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    return dirs;
}

std::vector<std::string> ProgramSearchDirs(const void* module_symbol,
                                           std::string_view beside_module) {
    std::vector<std::string> dirs = ProgramSearchDirs(module_symbol);
    const std::string module = ModuleDir(module_symbol);
    if (module.empty()) return dirs;
    const auto at = std::find(dirs.begin(), dirs.end(), module);
    dirs.insert(at == dirs.end() ? dirs.begin() : at + 1,
                module + "/" + std::string(beside_module));
    return dirs;
}

std::string FindProgramIn(std::string_view name, const std::vector<std::string>& dirs) {
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    for (const std::string& dir : dirs) {
        std::string path = JoinPath(dir, name);
        if (IsExecutableFile(path)) return path;
    }
    return {};
}

std::string FindProgram(std::string_view name, const void* module_symbol) {
    if (name.find('/') != std::string_view::npos) {
        std::string path(name);
        return IsExecutableFile(path) ? path : std::string();
    }
    return FindProgramIn(name, ProgramSearchDirs(module_symbol));
}

}  // namespace plat::proc
