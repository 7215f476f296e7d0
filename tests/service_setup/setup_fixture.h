// A temporary target root with a minimal account database, a stand-in systemctl that records its
// calls, and a snapshot of every file below a folder (to show that nothing changed).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace setuptest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const fs::path& p, const std::string& text, fs::perms mode) {
    std::ofstream(p) << text;
    fs::permissions(p, mode);
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every entry below `root`: its kind, mode, owner and content (or link target).
inline std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        lstat(e.path().c_str(), &st);
        std::string v = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + ":" +
                        std::to_string(st.st_gid) + " ";
        if (S_ISLNK(st.st_mode)) {
            v += fs::read_symlink(e.path()).string();
        } else if (S_ISREG(st.st_mode)) {
            v += ReadFile(e.path());
        }
        out[fs::relative(e.path(), root).string()] = v;
    }
    return out;
}

inline const char* kStandInSystemctl = R"(#!/bin/sh
# Stands in for systemctl: records the call; fails when it holds $STANDIN_SYSTEMCTL_FAIL; on
# another root, enable and disable make and remove the link as the real one does.
echo "$*" >> "$STANDIN_SYSTEMCTL_LOG"
if [ -n "$STANDIN_SYSTEMCTL_FAIL" ]; then
    case "$*" in *"$STANDIN_SYSTEMCTL_FAIL"*) exit 1 ;; esac
fi
root=""; verb=""; unit=""
for a in "$@"; do
    case "$a" in
        --root=*) root="${a#--root=}" ;;
        *) if [ -z "$verb" ]; then verb="$a"; else unit="$a"; fi ;;
    esac
done
wants="$root/etc/systemd/system/multi-user.target.wants"
if [ -n "$root" ] && [ "$verb" = enable ]; then
    mkdir -p "$wants" && ln -sf "/etc/systemd/system/$unit" "$wants/$unit"
fi
if [ -n "$root" ] && [ "$verb" = disable ]; then rm -f "$wants/$unit"; fi
exit 0
)";

// A folder holding root/ (the target) and bin/systemctl (the stand-in), removed at the end.
class TargetFixture {
  public:
    TargetFixture() {
        char tmpl[] = "/tmp/hxr-setup-XXXXXX";
        dir_ = mkdtemp(tmpl);
        fs::permissions(dir_, fs::perms::all);  // a user without rights runs in it too
        fs::create_directories(Root() / "etc");
        fs::create_directories(dir_ / "bin");
        const auto rw = fs::perms::owner_read | fs::perms::owner_write;
        const auto r = rw | fs::perms::group_read | fs::perms::others_read;
        WriteFile(Root() / "etc/passwd", "root:x:0:0:root:/root:/bin/bash\n", r);
        WriteFile(Root() / "etc/shadow", "root:*:19000:0:99999:7:::\n", rw);
        WriteFile(Root() / "etc/group", "root:x:0:\ndialout:x:20:\n", r);
        WriteFile(Root() / "etc/gshadow", "root:*::\ndialout:*::\n", rw);
        WriteFile(dir_ / "bin/systemctl", kStandInSystemctl, fs::perms::all);
        WriteFile(Log(), "", fs::perms::all);
    }
    ~TargetFixture() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    TargetFixture(const TargetFixture&) = delete;
    TargetFixture& operator=(const TargetFixture&) = delete;

    fs::path Dir() const { return dir_; }
    fs::path Root() const { return dir_ / "root"; }
    fs::path Bin() const { return dir_ / "bin"; }
    fs::path Log() const { return dir_ / "systemctl.log"; }
    std::vector<std::string> Calls() const { return Lines(ReadFile(Log())); }

  private:
    fs::path dir_;
};

}  // namespace setuptest
