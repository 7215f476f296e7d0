// A single-instance token: an abstract-namespace Unix socket name bound by its holder. Binding
// fails while a live process holds the name, and the kernel frees it when the holder dies, so a
// crash never leaves a stale token behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/ipc_names.h"

namespace plat::ipc {

class NamedToken {
  public:
    NamedToken() = default;
    ~NamedToken() { Release(); }
    NamedToken(NamedToken&& other) noexcept;
    NamedToken& operator=(NamedToken&& other) noexcept;
    NamedToken(const NamedToken&) = delete;
    NamedToken& operator=(const NamedToken&) = delete;

    // Takes the token; false when a live process (this one included) holds it or the name is
    // invalid. The socket is close-on-exec, so spawned programs do not inherit the token.
    bool Acquire(std::string_view name, Scope scope = Scope::kSession);
    // The same on a full object name (as ObjectName makes them); the shared blocks use it.
    bool AcquireObject(const std::string& full_name);
    void Release();
    bool Held() const { return fd_ >= 0; }

    // True when some live process holds the token (without taking it).
    static bool IsHeld(std::string_view name, Scope scope = Scope::kSession);

  private:
    int fd_ = -1;
};

// IsHeld on a full object name.
bool TokenIsHeld(const std::string& full_name);

}  // namespace plat::ipc
