#include "linkengine/session/drive_code.h"

namespace hxr {

namespace {

bool IsLetterCode(int code) {
    return (code >= 17 && code <= 42) || (code >= 49 && code <= 74);
}

}  // namespace

int TerminalDriveCode(std::string_view remote_path) {
    int code = 0;
    if (remote_path.size() >= 2 && remote_path[1] == ':') {
        code = static_cast<unsigned char>(remote_path[0]) - '0';
    } else if (remote_path.starts_with("\\RamDisk\\")) {
        code = 17;
    } else if (remote_path.starts_with("\\USBMemory\\")) {
        code = 37;
    } else if (remote_path.starts_with("\\SDCard\\")) {
        code = 35;
    }
    return IsLetterCode(code) ? code : kDriveDefault;
}

int LocalFolderDriveCode(std::string_view folder) {
    if (folder.empty()) return -1;
    if (folder.size() >= 2 && folder[1] == ':') {
        int code = static_cast<unsigned char>(folder[0]) - '0';
        return IsLetterCode(code) ? code : -1;
    }
    if (folder.starts_with("\\\\")) return -1;
    return kDriveLocal;
}

}  // namespace hxr
