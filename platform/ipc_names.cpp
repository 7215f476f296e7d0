#include "platform/ipc_names.h"

#include <unistd.h>

#include <cstdlib>

namespace plat::ipc {

std::string Namespace() {
    const char* ns = std::getenv("HXR_IPC_NS");
    if (ns != nullptr && *ns != '\0') return ns;
    return "u" + std::to_string(static_cast<unsigned long>(getuid()));
}

std::string ObjectName(std::string_view name, std::string_view kind, Scope scope) {
    if (name.empty() || name.size() > kMaxObjectName) return {};
    for (char c : name) {
        if (c == '/' || c == '\0') return {};
    }
    std::string full =
        scope == Scope::kGlobal ? std::string("hxr.global.") : "hxr." + Namespace() + ".";
    // A namespace taken from the environment must not smuggle in a separator either.
    for (char c : full) {
        if (c == '/') return {};
    }
    full.append(name);
    full.append(kind);
    return full;
}

}  // namespace plat::ipc
