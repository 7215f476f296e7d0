#include "transfer/app/single_instance.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/msg_api.h"
#include "transfer/app/platform_frame.h"
#include "transfer/screens/model/launcher_model.h"

namespace hxr::transfer::app {

plat::ipc::Scope InstanceScope() {
    const char* ns = std::getenv("HXR_IPC_NS");
    return ns != nullptr && *ns != '\0' ? plat::ipc::Scope::kSession : plat::ipc::Scope::kGlobal;
}

bool TakeInstanceToken(plat::ipc::NamedToken& token) {
    return token.Acquire(kInstanceTokenName, InstanceScope());
}

bool AskRunningInstanceToRestore(int screen) {
    bool any = false;
    const pid_t self = ::getpid();
    const int command = WayInCommandOfScreen(screen);
    for (const plat::msg::WindowInfo& w :
         plat::msg::EnumWindowInfos(std::nullopt, std::string_view(kFrameClass))) {
        if (w.pid == self) continue;
        any = plat::msg::PostMessage(w.hwnd, kWmCommand, kCmdRestore, 0) || any;
        // Posted after the restore, so it is served after it.
        if (command != 0) (void)plat::msg::PostMessage(w.hwnd, kWmCommand, command, 0);
    }
    return any;
}

}  // namespace hxr::transfer::app
