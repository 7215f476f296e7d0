#include "linkengine/session/progress_plugin.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

std::string FolderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string ProgramFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : FolderOf(exe.string());
}

std::string EngineFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LoadProgressWindowPlugin), &info) == 0 || !info.dli_fname) {
        return {};
    }
    std::error_code ec;
    const auto path = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::string() : FolderOf(path.string());
}

PluginLoadResult LoadOnce() {
    if (!DisplayAvailable()) return {PluginLoad::kNoDisplay, {}};
    const std::vector<std::string> candidates = ProgressPluginCandidates();
    for (const std::string& path : candidates) {
        if (::access(path.c_str(), F_OK) != 0) continue;
        std::string error;
        if (LoadProgressPlugin(path.c_str(), &error)) return {PluginLoad::kLoaded, {}};
        return {PluginLoad::kFailed, error};
    }
    std::string looked;
    for (const std::string& path : candidates) looked += (looked.empty() ? "" : ", ") + path;
    return {PluginLoad::kFailed, std::string("no ") + kProgressPluginFile + " (looked for " +
                                     (looked.empty() ? std::string("nothing") : looked) + ")"};
}

}  // namespace

bool LoadProgressPlugin(const char* path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!path || !*path) return fail("no plug-in path");
    // Kept loaded for the rest of the process: the views it makes live in it.
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        return fail(std::string("cannot load ") + path + ": " + (why ? why : "unknown error"));
    }
    auto init = reinterpret_cast<ProgressPluginInit>(dlsym(module, kProgressPluginEntry));
    if (!init) {
        dlclose(module);
        return fail(std::string(path) + " has no " + kProgressPluginEntry);
    }
    if (init() == 0) {
        auto refusal =
            reinterpret_cast<ProgressPluginRefusal>(dlsym(module, kProgressPluginRefusalEntry));
        const char* why = refusal ? refusal() : nullptr;
        return fail(std::string(path) + " refused: " + (why && *why ? why : "no reason given"));
    }
    return true;
}

bool DisplayAvailable() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
}

std::vector<std::string> ProgressPluginCandidates() {
    std::vector<std::string> out;
    for (const std::string& folder : {ProgramFolder(), EngineFolder()}) {
        if (folder.empty()) continue;
        std::string path = folder + "/" + kProgressPluginFile;
        if (out.empty() || out.front() != path) out.push_back(std::move(path));
    }
    return out;
}

PluginLoadResult LoadProgressWindowPlugin() {
    static std::once_flag once;
    static PluginLoadResult result;
    std::call_once(once, [] { result = LoadOnce(); });
    return result;
}
