// What --version prints: the program's version and the link library's.
#pragma once

#include <string>

namespace hxtools {

// "hxrlink 1.32 (link library 1.3.2.0)"
std::string VersionText(const std::string& program);

}  // namespace hxtools
