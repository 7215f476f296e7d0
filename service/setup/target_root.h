// The system the service is installed into: the running one ("/") or a folder holding another
// root (an image being prepared). Paths written into files are always the target's own; only the
// installer's file operations go through the folder.
#pragma once

#include <string>

namespace hxr::setup {

// The service's account, its home and the data folder the application uses under it.
inline constexpr const char* kAccountName = "hxr";
inline constexpr const char* kHomeFolder = "/var/lib/hxr";
inline constexpr const char* kDataFolder = "/var/lib/hxr/DataTransferSoftware";
inline constexpr const char* kUnitFolder = "/etc/systemd/system";
inline constexpr const char* kWantsFolder = "/etc/systemd/system/multi-user.target.wants";

class TargetRoot {
  public:
    // An empty folder or "/" is the running system.
    explicit TargetRoot(std::string folder = {});

    bool IsRunningSystem() const { return folder_.empty(); }
    // The folder as given to systemctl --root= and the account tools' --prefix; empty for "/".
    const std::string& Folder() const { return folder_; }
    // A path of the target (absolute, as the target sees it) as the installer reaches it.
    std::string Host(const std::string& target_path) const;

    static std::string UnitFileName(const std::string& name) { return name + ".service"; }
    // The unit file the installer writes, in target terms.
    static std::string UnitPath(const std::string& name);
    static std::string WantsLinkPath(const std::string& name);

  private:
    std::string folder_;  // without a trailing '/'; empty for the running system
};

}  // namespace hxr::setup
