#include "service/setup/setup_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/file_replace.h"
#include "platform/proc_child.h"

namespace hxr::setup {
namespace {

namespace fs = std::filesystem;

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

std::string Reason(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// What this run made, and how to take it back.
class UndoLog {
  public:
    void Add(std::function<void()> undo) { undo_.push_back(std::move(undo)); }
    void RunAll() {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
        undo_.clear();
    }

  private:
    std::vector<std::function<void()>> undo_;
};

// Makes the missing folders of `folder` (host path), oldest first, each recorded for undo.
bool MakeParents(const std::string& folder, UndoLog& undo, std::string* failure) {
    std::vector<std::string> missing;
    for (fs::path p(folder); !p.empty() && p != p.root_path(); p = p.parent_path()) {
        struct stat st {};
        if (lstat(p.c_str(), &st) == 0) break;
        missing.push_back(p.string());
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (mkdir(it->c_str(), 0755) != 0) {
            *failure = Reason("cannot make", *it, errno);
            return false;
        }
        const std::string made = *it;
        undo.Add([made] { rmdir(made.c_str()); });
    }
    return true;
}

bool WriteUnit(const Step& step, const TargetRoot& root, UndoLog& undo, std::string* failure) {
    const std::string path = root.Host(step.path);
    if (!MakeParents(fs::path(path).parent_path().string(), undo, failure)) return false;
    plat::file::ReplaceOptions options;
    options.new_mode = step.mode;
    if (plat::file::ReplaceFile(path, step.text, options) != 0) {
        *failure = Reason("cannot write", path, errno ? errno : EIO);
        return false;
    }
    undo.Add([path] { unlink(path.c_str()); });
    // The umask must not narrow it: systemd and every user read the unit.
    if (chmod(path.c_str(), step.mode) != 0) {
        *failure = Reason("cannot set the mode of", path, errno);
        return false;
    }
    return true;
}

bool MakeFolder(const Step& step, const TargetRoot& root, UndoLog& undo, std::string* failure) {
    const std::string path = root.Host(step.path);
    if (!MakeParents(fs::path(path).parent_path().string(), undo, failure)) return false;
    if (mkdir(path.c_str(), 0700) != 0) {
        if (errno == EEXIST) return true;  // made meanwhile by someone else: theirs, kept
        *failure = Reason("cannot make", path, errno);
        return false;
    }
    undo.Add([path] { rmdir(path.c_str()); });
    if (step.owned_by_account && geteuid() == 0) {
        unsigned uid = 0;
        unsigned gid = 0;
        if (!FindUserId(root, kAccountName, &uid) || !FindGroupId(root, kAccountName, &gid)) {
            *failure = std::string("the account ") + kAccountName + " is missing in " +
                       root.Host("/etc/passwd");
            return false;
        }
        if (chown(path.c_str(), uid, gid) != 0) {
            *failure = Reason("cannot give to " + std::string(kAccountName), path, errno);
            return false;
        }
    }
    // After chown, which clears the set-group-id bit.
    if (chmod(path.c_str(), step.mode) != 0) {
        *failure = Reason("cannot set the mode of", path, errno);
        return false;
    }
    return true;
}

bool RemoveFile(const Step& step, const TargetRoot& root, std::string* failure) {
    const std::string path = root.Host(step.path);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        *failure = Reason("cannot remove", path, errno);
        return false;
    }
    return true;
}

bool RemoveTree(const Step& step, const TargetRoot& root, std::string* failure) {
    const std::string path = root.Host(step.path);
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        *failure = "cannot remove " + path + ": " + ec.message();
        return false;
    }
    return true;
}

bool RunStep(const Step& step, const TargetRoot& root, const CommandRunner& run, UndoLog& undo,
             std::string* failure) {
    switch (step.kind) {
        case Step::Kind::kWriteUnit:
            return WriteUnit(step, root, undo, failure);
        case Step::Kind::kMakeFolder:
            return MakeFolder(step, root, undo, failure);
        case Step::Kind::kRemoveFile:
            return RemoveFile(step, root, failure);
        case Step::Kind::kRemoveTree:
            return RemoveTree(step, root, failure);
        case Step::Kind::kRun:
            break;
    }
    // The user's removal took the group along with it: nothing left to do.
    if (step.command.front() == "groupdel" && !FindGroupId(root, kAccountName, nullptr)) {
        return true;
    }
    if (!run(step.command, failure)) return false;
    if (!step.undo.empty()) {
        undo.Add([run, command = step.undo] {
            std::string ignored;
            run(command, &ignored);
        });
    }
    return true;
}

}  // namespace

bool RunCommand(const std::vector<std::string>& argv, std::string* failure) {
    plat::proc::Child child;
    const std::vector<std::string> args(argv.begin() + 1, argv.end());
    if (int err = plat::proc::Spawn(argv.front(), args, child)) {
        *failure = argv.front() + " cannot be run: " + std::strerror(err);
        return false;
    }
    const std::optional<int> status = plat::proc::WaitExit(child, -1);
    if (status && *status == 0) return true;
    *failure =
        Join(argv) + " failed (exit status " + (status ? std::to_string(*status) : "?") + ")";
    return false;
}

RunOutcome RunPlan(const Plan& plan, Action action, const TargetRoot& root,
                   const CommandRunner& run) {
    RunOutcome outcome;
    UndoLog undo;
    for (const Step& step : plan.steps) {
        if (!RunStep(step, root, run, undo, &outcome.failure)) {
            if (action == Action::kInstall) undo.RunAll();
            return outcome;
        }
    }
    outcome.done = true;
    return outcome;
}

}  // namespace hxr::setup
