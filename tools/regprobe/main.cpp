// hxRegProbe ROOT\KEY\PATH\VALUE (or ROOT\KEY\PATH\ with a final backslash for the key alone).
// Prints the 32-bit result as a decimal line and exits with its low 8 bits (exit statuses have
// only 8 bits here, so the full value is on standard output).
#include <cstdio>
#include <cstring>
#include <string>

#include "linkengine/session/version.h"
#include "tools/regprobe/reg_probe.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
        std::printf("hxRegProbe %s (link library %s)\n", HXR_PROJECT_VERSION,
                    hxr::kLinkLibraryVersion);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "Usage: hxRegProbe ROOT\\KEY\\PATH\\VALUE   (or ROOT\\KEY\\PATH\\ for the key alone)\n"
            "Prints the value as a decimal line and exits with its low 8 bits: 0 for a key alone,\n"
            "-1 when the key cannot be read, -2 when the value is missing or too large, -3 for a\n"
            "bad argument; a failure also says why on standard error. Root names (such as\n"
            "HKEY_LOCAL_MACHINE) and key and value names compare without case.\n");
        return 0;
    }
    const size_t count = argc > 1 ? static_cast<size_t>(argc - 1) : 0;
    std::string why;
    const int32_t result =
        regprobe::Probe(std::span<const char* const>(argv + 1, count), nullptr, &why);
    if (!why.empty()) std::fprintf(stderr, "hxRegProbe: %s\n", why.c_str());
    std::printf("%d\n", result);
    std::fflush(stdout);
    return static_cast<int>(static_cast<uint32_t>(result) & 0xFFu);
}
