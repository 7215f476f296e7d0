#include "transfer/app/single_instance.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/msg_api.h"
#include "transfer/app/platform_frame.h"

namespace hxr::transfer::app {

plat::ipc::Scope InstanceScope() {
    const char* ns = std::getenv("HXR_IPC_NS");
    return ns != nullptr && *ns != '\0' ? plat::ipc::Scope::kSession : plat::ipc::Scope::kGlobal;
}

bool TakeInstanceToken(plat::ipc::NamedToken& token) {
    return token.Acquire(kInstanceTokenName, InstanceScope());
}

bool AskRunningInstanceToRestore() {
    bool any = false;
    const pid_t self = ::getpid();
    for (const plat::msg::WindowInfo& w :
         plat::msg::EnumWindowInfos(std::nullopt, std::string_view(kFrameClass))) {
        if (w.pid == self) continue;
        any = plat::msg::PostMessage(w.hwnd, kWmCommand, kCmdRestore, 0) || any;
    }
    return any;
}

}  // namespace hxr::transfer::app
