// What --version prints: the program's version and the link library's.
#pragma once

#include <string>

namespace hxtools {

// "hxrlink 1.32 (link library 1.3.2.0)", from the program's name and the link library's version.
std::string VersionText(const std::string& program, const std::string& library_version);

}  // namespace hxtools
