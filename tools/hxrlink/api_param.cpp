/*
 * Fills the parameter record for a new handle and reads back the name of the terminal a handle
 * met, converting between std::string and the fixed character fields of the C interface.
 */
#include "tools/hxrlink/api_param.h"

#include <cstring>

namespace hxlink {

namespace {

// A folder of exactly sizeof out characters is refused too: the terminating zero needs the last
// place.
bool CopyFolder(const std::string& folder, char (&out)[HXCOMM_MAX_PATH]) {
    if (folder.size() >= sizeof out) return false;
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}

}  // namespace

std::optional<HXCOMM_Param> NotifyParam(HXCOMM_HWND hwnd, uint32_t message,
                                        const std::string& send_folder,
                                        const std::string& recv_folder, bool time_set,
                                        bool window) {
    HXCOMM_Param param{};
    param.hwnd = hwnd;
    param.message = message;
    param.time_set = time_set ? 1 : 0;
    // Any non-zero value shows the window; 'S' also shows its port label.
    param.show_dialog = window ? 'S' : 0;
    if (!CopyFolder(send_folder, param.send_folder) ||
        !CopyFolder(recv_folder, param.recv_folder)) {
        return std::nullopt;
    }
    return param;
}

std::string TerminalName(HXCOMM_HANDLE handle) {
    HXCOMM_HTInfo info{};
    if (hxcommGetHTInfo(handle, &info, nullptr) != HXCOMM_OK) return {};
    // The field may be full without a terminating zero, so its size bounds the length.
    return std::string(info.term_name, strnlen(info.term_name, sizeof info.term_name));
}

}  // namespace hxlink
