#include "service/setup/setup_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

#include "service/setup/service_name.h"
#include "service/setup/unit_text.h"

namespace hxr::setup {
namespace {

using Command = std::vector<std::string>;

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The account tools work on another root through --prefix.
Command AccountTool(const TargetRoot& root, const char* tool) {
    Command c{tool};
    if (!root.IsRunningSystem()) {
        c.push_back("--prefix");
        c.push_back(root.Folder());
    }
    return c;
}

Command Systemctl(const TargetRoot& root, std::initializer_list<std::string> args) {
    Command c{"systemctl"};
    if (!root.IsRunningSystem()) c.push_back("--root=" + root.Folder());
    c.insert(c.end(), args);
    return c;
}

Step Run(Command command, Command undo = {}) {
    Step s;
    s.kind = Step::Kind::kRun;
    s.command = std::move(command);
    s.undo = std::move(undo);
    return s;
}

void PlanInstall(const Request& r, const TargetState& state, std::vector<Step>& steps) {
    const TargetRoot& root = r.root;
    const std::string unit = TargetRoot::UnitFileName(r.name);
    const std::string program = r.program_folder + "/" + kServiceProgram;

    Step write;
    write.kind = Step::Kind::kWriteUnit;
    write.path = TargetRoot::UnitPath(r.name);
    write.text = *RenderUnit({r.display_name, r.description, program});
    write.mode = 0644;
    steps.push_back(std::move(write));

    if (!state.group_exists) {
        Command add = AccountTool(root, "groupadd");
        add.insert(add.end(), {"--system", kAccountName});
        Command del = AccountTool(root, "groupdel");
        del.push_back(kAccountName);
        steps.push_back(Run(std::move(add), std::move(del)));
    }
    if (!state.user_exists) {
        Command add = AccountTool(root, "useradd");
        add.insert(add.end(),
                   {"--system", "--gid", kAccountName, "--groups", "dialout", "--home-dir",
                    kHomeFolder, "--no-create-home", "--shell", "/usr/sbin/nologin", kAccountName});
        Command del = AccountTool(root, "userdel");
        del.push_back(kAccountName);
        steps.push_back(Run(std::move(add), std::move(del)));
    }
    if (!state.home_exists) {
        Step home;
        home.kind = Step::Kind::kMakeFolder;
        home.path = kHomeFolder;
        home.mode = 0755;
        steps.push_back(std::move(home));
    }
    if (!state.data_exists) {
        Step data;
        data.kind = Step::Kind::kMakeFolder;
        data.path = kDataFolder;
        data.mode = 02775;
        data.owned_by_account = true;
        steps.push_back(std::move(data));
    }

    if (root.IsRunningSystem() && state.systemd_running) {
        steps.push_back(
            Run(Systemctl(root, {"daemon-reload"}), Systemctl(root, {"daemon-reload"})));
    }
    if (!r.manual) {
        steps.push_back(Run(Systemctl(root, {"enable", unit}), Systemctl(root, {"disable", unit})));
    }
    if (root.IsRunningSystem() && r.start) {
        steps.push_back(Run(Systemctl(root, {"start", unit}), Systemctl(root, {"stop", unit})));
    }
}

void PlanUninstall(const Request& r, const TargetState& state, std::vector<Step>& steps) {
    const TargetRoot& root = r.root;
    const std::string unit = TargetRoot::UnitFileName(r.name);
    const bool live = root.IsRunningSystem() && state.systemd_running;

    if (live) steps.push_back(Run(Systemctl(root, {"stop", unit})));
    steps.push_back(Run(Systemctl(root, {"disable", unit})));
    Step remove;
    remove.kind = Step::Kind::kRemoveFile;
    remove.path = TargetRoot::UnitPath(r.name);
    steps.push_back(std::move(remove));
    if (live) steps.push_back(Run(Systemctl(root, {"daemon-reload"})));

    if (!r.purge) return;
    if (state.home_exists) {
        Step tree;
        tree.kind = Step::Kind::kRemoveTree;
        tree.path = kHomeFolder;
        steps.push_back(std::move(tree));
    }
    if (state.user_exists) {
        Command del = AccountTool(root, "userdel");
        del.push_back(kAccountName);
        steps.push_back(Run(std::move(del)));
    }
    // userdel may have removed the group with the user; the step checks again when it runs.
    if (state.group_exists) {
        Command del = AccountTool(root, "groupdel");
        del.push_back(kAccountName);
        steps.push_back(Run(std::move(del)));
    }
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

}  // namespace

Plan MakePlan(const Request& r, const TargetState& state) {
    Plan plan;
    if (!IsValidServiceName(r.name)) {
        plan.refusal = Refusal::kBadName;
    } else if (r.root.IsRunningSystem() && !state.privileged) {
        plan.refusal = Refusal::kNeedsRoot;
    } else if (r.action == Action::kInstall &&
               !ExecStartValue(r.program_folder + "/" + kServiceProgram)) {
        plan.refusal = Refusal::kBadProgramPath;
    } else if (r.action == Action::kInstall &&
               !IsExecutableFile(r.program_folder + "/" + kServiceProgram)) {
        plan.refusal = Refusal::kNoProgram;
    } else if (r.action == Action::kInstall && state.unit_in_use) {
        plan.refusal = Refusal::kInUse;
    } else if (r.action == Action::kUninstall && !state.unit_installed) {
        plan.refusal = Refusal::kNotInstalled;
    }
    if (plan.refusal != Refusal::kNone) return plan;
    if (r.action == Action::kInstall) {
        PlanInstall(r, state, plan.steps);
    } else {
        PlanUninstall(r, state, plan.steps);
    }
    return plan;
}

std::string Describe(const Step& step) {
    switch (step.kind) {
        case Step::Kind::kWriteUnit:
            return "write " + step.path;
        case Step::Kind::kMakeFolder: {
            char mode[8];
            std::snprintf(mode, sizeof(mode), "%04o", step.mode);
            return "make folder " + step.path + " " + mode +
                   (step.owned_by_account ? std::string(" ") + kAccountName + ":" + kAccountName
                                          : std::string());
        }
        case Step::Kind::kRun:
            return Join(step.command);
        case Step::Kind::kRemoveFile:
            return "remove " + step.path;
        case Step::Kind::kRemoveTree:
            return "remove tree " + step.path;
    }
    return {};
}

int RefusalExitStatus(Refusal refusal) {
    switch (refusal) {
        case Refusal::kNone:
            return 0;
        case Refusal::kInUse:
        case Refusal::kNotInstalled:
            return 3;
        case Refusal::kNeedsRoot:
            return 4;
        default:
            return 1;
    }
}

}  // namespace hxr::setup
