// One instance at a time: a named token held by the running instance, and the handover by
// which a refused interactive start brings the running instance's window to the front.
#pragma once

#include "platform/ipc_named_token.h"

namespace hxr::transfer::app {

inline constexpr char kInstanceTokenName[] =
    "VELDANE HxrTransfer for Preventing Multiple Instantiation";

// Machine-wide, so the service's instance and a user's instance see each other; a namespace of
// its own (HXR_IPC_NS set) keeps the token inside it, so parallel test runs never meet.
plat::ipc::Scope InstanceScope();

// Takes the token; false when another live process holds it (or it cannot be made).
bool TakeInstanceToken(plat::ipc::NamedToken& token);

// Posts "restore" to the frame of every other instance of this user, then, when `screen` is one
// of the launcher's menu (4, 5, 6), the command that opens it; false when none was found.
bool AskRunningInstanceToRestore(int screen = -1);

}  // namespace hxr::transfer::app
