/*
 * Reads the wake-up port from the environment, falling back to the fixed one.
 */
#include "linkengine/transport/wake_up_port.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "linkengine/transport/lan_link.h"

namespace lan {

uint16_t WakeUpPort() {
    const char* text = std::getenv("HXR_WAKEUP_PORT");
    if (!text) return kWakeUpPort;
    const char* end = text + std::strlen(text);
    unsigned value = 0;
    const auto [at, error] = std::from_chars(text, end, value);
    // "80x" stops before the end, "" yields no number and 70000 is out of range.
    if (error != std::errc() || at != end || value < 1 || value > 65535) return kWakeUpPort;
    return static_cast<uint16_t>(value);
}

}  // namespace lan
