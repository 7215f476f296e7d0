// The connection parameters hxrlink gives every handle: notifications to its event window,
// the folders made absolute, the time setting, the progress window.
#pragma once

#include <hxcomm.h>

#include <optional>
#include <string>

#include "tools/common/tool_options.h"

namespace hxlink {

// Nothing when a folder is too long for the record.
std::optional<HXCOMM_Param> NotifyParam(HXCOMM_HWND hwnd, uint32_t message,
                                        const std::string& send_folder,
                                        const std::string& recv_folder, bool time_set,
                                        bool window = false);

// The terminal name a handle last met; empty when there is none.
std::string TerminalName(HXCOMM_HANDLE handle);

}  // namespace hxlink
