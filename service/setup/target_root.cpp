#include "service/setup/target_root.h"

namespace hxr::setup {

TargetRoot::TargetRoot(std::string folder) : folder_(std::move(folder)) {
    while (!folder_.empty() && folder_.back() == '/') folder_.pop_back();
}

std::string TargetRoot::Host(const std::string& target_path) const {
    return folder_ + target_path;
}

std::string TargetRoot::UnitPath(const std::string& name) {
    return std::string(kUnitFolder) + "/" + UnitFileName(name);
}

std::string TargetRoot::WantsLinkPath(const std::string& name) {
    return std::string(kWantsFolder) + "/" + UnitFileName(name);
}

}  // namespace hxr::setup
