// The UDP port the wake-up datagram goes to: the terminal's fixed port (kWakeUpPort), or the one
// the setting HXR_WAKEUP_PORT names (1 ... 65535), so that tests can receive it on a port of
// their own.
#pragma once

#include <cstdint>

namespace lan {

// Read at each call; a setting that is no port number counts as absent.
uint16_t WakeUpPort();

}  // namespace lan
