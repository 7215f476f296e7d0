// What the installer finds on a target before it plans: the facts every step depends on.
#pragma once

#include <string>

#include "service/setup/target_root.h"

namespace hxr::setup {

struct TargetState {
    bool privileged = false;       // the installer runs as root
    bool systemd_running = false;  // the running system is booted with systemd
    bool unit_in_use = false;      // a unit of the name in the target's etc/ or lib/ folders
    bool unit_installed = false;   // the unit file the installer writes exists
    bool group_exists = false;
    bool user_exists = false;
    bool home_exists = false;
    bool data_exists = false;
};

// Looks at the target. `name` must be a valid service name.
TargetState ProbeTarget(const TargetRoot& root, const std::string& name);

// The numeric ids of an account in the target's own files; false when it is not there.
bool FindUserId(const TargetRoot& root, const std::string& user, unsigned* uid);
bool FindGroupId(const TargetRoot& root, const std::string& group, unsigned* gid);

}  // namespace hxr::setup
