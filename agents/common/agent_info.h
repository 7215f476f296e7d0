// --help and --version of the agent programs, which the library starts with a port name.
#pragma once

#include <cstdio>
#include <cstring>
#include <optional>

#include "linkengine/session/version.h"

namespace agents {

// The exit status when the only argument asks for help or the version; nothing otherwise.
inline std::optional<int> InfoOption(int argc, char** argv, const char* program,
                                     const char* purpose) {
    if (argc != 2) return std::nullopt;
    if (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0) {
        std::printf("%s %s (link library %s)\n", program, HXR_PROJECT_VERSION,
                    hxr::kLinkLibraryVersion);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::printf(
            "Usage: %s PORTNAME\n%s\nThe link library starts it; it is not meant to be run "
            "by hand.\n",
            program, purpose);
        return 0;
    }
    return std::nullopt;
}

}  // namespace agents
