// A serial device given by its path. The port layer opens ports by COM number in the port folder
// (HXR_PORT_DIR), so the device gets a private temporary port folder of its own with one link
// COM1 -> device, and HXR_PORT_DIR of this process points at it while the object lives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/common/port_alias.h"

namespace hxtools {

class DevicePortFolder {
  public:
    DevicePortFolder() = default;
    ~DevicePortFolder();
    DevicePortFolder(const DevicePortFolder&) = delete;
    DevicePortFolder& operator=(const DevicePortFolder&) = delete;

    // Makes the folder and the link (a relative path is taken from the current folder) and
    // points HXR_PORT_DIR at it. "" or the reason it failed. Call it while no other thread reads
    // the environment (before the transport is made).
    std::string Link(const std::string& device, int com_number);

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::optional<std::string> old_port_dir_;
};

// Links choice.device when the port names one. False, with the reason on standard error after
// "<tool>: ", when that failed.
bool LinkDevice(const PortChoice& choice, DevicePortFolder& folder, const char* tool);

// What a report line calls the port: the device path, or the port name.
inline const std::string& PortLabel(const PortChoice& choice) {
    return choice.device.empty() ? choice.port_name : choice.device;
}

}  // namespace hxtools
