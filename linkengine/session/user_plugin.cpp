#include "linkengine/session/user_plugin.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

std::string UserPlugin::TrustedFolder() {
    if (const char* dir = std::getenv("HXR_USER_PLUGIN_DIR"); dir && *dir) return dir;
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    std::string path(exe, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

bool UserPlugin::Load() {
    std::string folder = TrustedFolder();
    if (folder.empty()) return false;
    return LoadFrom(folder + "/" + kFileName);
}

bool UserPlugin::LoadFrom(const std::string& path) {
    Unload();
    if (access(path.c_str(), R_OK) != 0) return false;
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return false;
    message_ = reinterpret_cast<MessageCallback>(dlsym(handle_, "hxCallback_Message"));
    data_ = reinterpret_cast<DataCallback>(dlsym(handle_, "hxCallback_Data"));
    return true;
}

void UserPlugin::Unload() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    message_ = nullptr;
    data_ = nullptr;
}

uint32_t UserPlugin::ProcMessage(uint32_t a, uint32_t b, uint32_t c) const {
    return message_ ? message_(a, b, c) : 0;
}

uint32_t UserPlugin::ProcData(uint32_t id, uint8_t* data, uint32_t len) const {
    return data_ ? data_(id, data, len) : 0;
}
