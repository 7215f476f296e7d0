// Service names become file names ("<name>.service" in the unit folder), so only what systemd
// accepts in a unit name, and nothing that leaves the folder, is allowed.
#pragma once

#include <string_view>

namespace hxr::setup {

inline constexpr size_t kMaxServiceNameLength = 240;

// 1-240 characters of A-Z a-z 0-9 ':' '_' '.' '-', not starting with '-' or '.'.
bool IsValidServiceName(std::string_view name);

}  // namespace hxr::setup
