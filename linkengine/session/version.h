// The version of the link library, as hxcommGetVersion gives it and the programs print it.
#pragma once

namespace hxr {

inline constexpr const char kLinkLibraryVersion[] = "1.3.2.0";

}  // namespace hxr
