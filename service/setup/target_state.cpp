/*
 * Gathers the facts about a target by looking at its file tree: lstat on fixed paths and a scan of
 * its own passwd and group files. ProbeTarget sends those paths through TargetRoot::Host, so an
 * image is judged by its own accounts and units; the root check and the systemd check concern the
 * running machine instead. The result is a snapshot and doesn't follow later changes.
 */
#include "service/setup/target_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/file_replace.h"

namespace hxr::setup {
namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat doesn't follow links, so a dangling link still counts as present. Any failure reads as
    // absent.
    return lstat(path.c_str(), &st) == 0;
}

// The third field of the line of `name` in a passwd or group file.
bool FindId(const std::string& file, const std::string& name, unsigned* id) {
    std::string text;
    if (plat::file::ReadWholeFile(file, 16 << 20, &text) != 0) return false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Comparing the colon too keeps "hxr" from matching a line that starts with "hxrd:".
        if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
        size_t first = line.find(':');
        size_t second = line.find(':', first + 1);
        if (second == std::string::npos) return false;
        // For "hxr:x:998:998:" the colons are at 3 and 5, giving "998". Without a third colon,
        // substr stops at the line's end.
        const std::string field = line.substr(second + 1, line.find(':', second + 1) - second - 1);
        char* end = nullptr;
        const unsigned long value = std::strtoul(field.c_str(), &end, 10);
        // An empty field leaves end on the terminator, so it needs its own test.
        if (field.empty() || *end != '\0') return false;
        if (id) *id = static_cast<unsigned>(value);
        return true;
    }
    return false;
}

}  // namespace

bool FindUserId(const TargetRoot& root, const std::string& user, unsigned* uid) {
    return FindId(root.Host("/etc/passwd"), user, uid);
}

bool FindGroupId(const TargetRoot& root, const std::string& group, unsigned* gid) {
    return FindId(root.Host("/etc/group"), group, gid);
}

TargetState ProbeTarget(const TargetRoot& root, const std::string& name) {
    TargetState s;
    s.privileged = geteuid() == 0;
    s.systemd_running = root.IsRunningSystem() && Exists("/run/systemd/system");
    const std::string file = TargetRoot::UnitFileName(name);
    for (const char* folder : {"/etc/systemd/system/", "/lib/systemd/system/",
                               "/usr/lib/systemd/system/", "/usr/local/lib/systemd/system/"}) {
        if (Exists(root.Host(folder + file))) s.unit_in_use = true;
    }
    s.unit_installed = Exists(root.Host(TargetRoot::UnitPath(name)));
    s.group_exists = FindGroupId(root, kAccountName, nullptr);
    s.user_exists = FindUserId(root, kAccountName, nullptr);
    s.home_exists = Exists(root.Host(kHomeFolder));
    s.data_exists = Exists(root.Host(kDataFolder));
    return s;
}

}  // namespace hxr::setup
