// hxRegProbe ROOT\KEY\PATH\VALUE (or ROOT\KEY\PATH\ with a final backslash for the key alone).
// Prints the 32-bit result as a decimal line and exits with its low 8 bits (exit statuses have
// only 8 bits here, so the full value is on standard output).
#include <cstdio>

#include "tools/regprobe/reg_probe.h"

int main(int argc, char** argv) {
    const size_t count = argc > 1 ? static_cast<size_t>(argc - 1) : 0;
    const int32_t result = regprobe::Probe(std::span<const char* const>(argv + 1, count));
    std::printf("%d\n", result);
    std::fflush(stdout);
    return static_cast<int>(static_cast<uint32_t>(result) & 0xFFu);
}
