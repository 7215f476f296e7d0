// Names of the inter-process objects (shared blocks, mutexes, single-instance tokens). Session
// names carry the namespace "hxr.<ns>." so that two users, or two parallel test runs, never meet;
// the namespace is HXR_IPC_NS when set and not empty, else "u<uid>". Global names ("hxr.global.")
// are seen by every user of the machine.
#pragma once

#include <string>
#include <string_view>

namespace plat::ipc {

enum class Scope { kSession, kGlobal };

// The namespace part of session names, read from the environment on every call.
std::string Namespace();

// Longest name a caller may give (without the prefix).
inline constexpr size_t kMaxObjectName = 80;

// "hxr.<ns>.<name><kind>" for kSession, "hxr.global.<name><kind>" for kGlobal; the kind suffix
// keeps blocks, mutexes and tokens of one name apart. Empty for a name that is empty, too long or
// holds '/' or a NUL.
std::string ObjectName(std::string_view name, std::string_view kind, Scope scope = Scope::kSession);

}  // namespace plat::ipc
