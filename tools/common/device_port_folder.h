// A serial device given by its path. The port layer opens ports by COM number in the port folder
// (HXR_PORT_DIR), so the device gets a private temporary port folder of its own with one link
// COM<n> -> device, and HXR_PORT_DIR of this process points at it while the object lives.
//
// The object holds an exclusive lock (flock) on its folder for its whole life; the system drops
// it with the process, however that ends. Each new folder first sweeps the temporary folder for
// port folders of this user whose lock is free, the leftovers of killed runs, and removes them.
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

    // Removes the port folders in temp whose owner is gone: unlocked, and older than a few
    // seconds (a folder is locked at once after it is made). Returns how many went.
    static int RemoveStale(const std::filesystem::path& temp);

  private:
    std::filesystem::path folder_;
    int lock_fd_ = -1;  // the folder, opened and locked
    std::optional<std::string> old_port_dir_;
};

// Links choice.device when the port names one. False, with the reason on standard error after
// "<tool>: ", when that failed.
bool LinkDevice(const PortChoice& choice, DevicePortFolder& folder, const char* tool);

// What a report line calls the port: the device path, or the port in its friendly form.
inline std::string PortLabel(const PortChoice& choice) {
    return FriendlyPort(choice.port_name, choice.device);
}

}  // namespace hxtools
