#include "tools/common/device_port_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <system_error>

namespace hxtools {

namespace fs = std::filesystem;

namespace {

constexpr char kPortDirVariable[] = "HXR_PORT_DIR";

}  // namespace

DevicePortFolder::~DevicePortFolder() {
    if (folder_.empty()) return;
    if (old_port_dir_) {
        setenv(kPortDirVariable, old_port_dir_->c_str(), 1);
    } else {
        unsetenv(kPortDirVariable);
    }
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

std::string DevicePortFolder::Link(const std::string& device, int com_number) {
    if (!folder_.empty()) return "a device is linked already";
    std::error_code ec;
    const fs::path target = fs::absolute(device, ec);
    if (ec) return "invalid device path \"" + device + "\"";
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return "no folder for temporary files";
    std::string pattern = (temp / "hxr-port-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return "cannot make a port folder in " + temp.string();
    }
    folder_ = pattern;
    fs::create_symlink(target, folder_ / ("COM" + std::to_string(com_number)), ec);
    if (ec) {
        fs::remove_all(folder_, ec);
        folder_.clear();
        return "cannot link the device \"" + device + "\"";
    }
    if (const char* old = std::getenv(kPortDirVariable)) old_port_dir_ = old;
    setenv(kPortDirVariable, folder_.c_str(), 1);
    return {};
}

bool LinkDevice(const PortChoice& choice, DevicePortFolder& folder, const char* tool) {
    if (choice.device.empty()) return true;
    const std::string error = folder.Link(choice.device, kDeviceComNumber);
    if (error.empty()) return true;
    std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
    return false;
}

}  // namespace hxtools
