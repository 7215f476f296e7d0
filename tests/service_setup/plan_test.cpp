// Plans: what install and uninstall will do on the running system and on another root, and what
// refuses them before anything is touched.
#include <gtest/gtest.h>

#include "service/setup/setup_plan.h"

namespace {

using namespace hxr::setup;

std::vector<std::string> Described(const Plan& plan) {
    std::vector<std::string> out;
    for (const Step& s : plan.steps) out.push_back(Describe(s));
    return out;
}

Request Base(Action action) {
    Request r;
    r.action = action;
    r.program_folder = HXR_BIN_DIR;
    r.display_name = "Display";
    r.description = "Description";
    return r;
}

TargetState Live(bool accounts_exist) {
    TargetState s;
    s.privileged = true;
    s.systemd_running = true;
    s.unit_installed = true;
    s.group_exists = s.user_exists = s.home_exists = s.data_exists = accounts_exist;
    return s;
}

const std::string kUser =
    "useradd --system --gid hxr --groups dialout --home-dir /var/lib/hxr --no-create-home "
    "--shell /usr/sbin/nologin hxr";

TEST(SetupPlan, RunningSystemTable) {
    struct Case {
        const char* what;
        Action action;
        bool manual, start, purge, systemd_running, accounts_exist;
        std::vector<std::string> steps;
    };
    const std::string unit = "/etc/systemd/system/HXR-FTSS.service";
    const Case cases[] = {
        {"automatic",
         Action::kInstall,
         false,
         false,
         false,
         true,
         false,
         {"write " + unit, "groupadd --system hxr", kUser, "make folder /var/lib/hxr 0755",
          "make folder /var/lib/hxr/DataTransferSoftware 2775 hxr:hxr", "systemctl daemon-reload",
          "systemctl enable HXR-FTSS.service"}},
        {"automatic, started, accounts kept",
         Action::kInstall,
         false,
         true,
         false,
         true,
         true,
         {"write " + unit, "systemctl daemon-reload", "systemctl enable HXR-FTSS.service",
          "systemctl start HXR-FTSS.service"}},
        {"manual",
         Action::kInstall,
         true,
         false,
         false,
         true,
         true,
         {"write " + unit, "systemctl daemon-reload"}},
        {"manual without systemd running",
         Action::kInstall,
         true,
         false,
         false,
         false,
         true,
         {"write " + unit}},
        {"uninstall",
         Action::kUninstall,
         false,
         false,
         false,
         true,
         true,
         {"systemctl stop HXR-FTSS.service", "systemctl disable HXR-FTSS.service", "remove " + unit,
          "systemctl daemon-reload"}},
        {"uninstall without systemd running",
         Action::kUninstall,
         false,
         false,
         false,
         false,
         true,
         {"systemctl disable HXR-FTSS.service", "remove " + unit}},
        {"purge",
         Action::kUninstall,
         false,
         false,
         true,
         true,
         true,
         {"systemctl stop HXR-FTSS.service", "systemctl disable HXR-FTSS.service", "remove " + unit,
          "systemctl daemon-reload", "remove tree /var/lib/hxr", "userdel hxr", "groupdel hxr"}},
    };
    for (const Case& c : cases) {
        Request r = Base(c.action);
        r.manual = c.manual;
        r.start = c.start;
        r.purge = c.purge;
        TargetState s = Live(c.accounts_exist);
        s.systemd_running = c.systemd_running;
        const Plan plan = MakePlan(r, s);
        EXPECT_EQ(plan.refusal, Refusal::kNone) << c.what;
        EXPECT_EQ(Described(plan), c.steps) << c.what;
    }
}

TEST(SetupPlan, AnotherRootUsesItsOwnToolsAndNoRunningManager) {
    Request r = Base(Action::kInstall);
    r.root = TargetRoot("/srv/image/");
    TargetState s = Live(false);
    s.privileged = false;
    const Plan install = MakePlan(r, s);
    ASSERT_EQ(install.refusal, Refusal::kNone);
    const std::vector<std::string> steps = Described(install);
    EXPECT_EQ(steps.front(), "write /etc/systemd/system/HXR-FTSS.service");
    EXPECT_EQ(steps[1], "groupadd --prefix /srv/image --system hxr");
    EXPECT_EQ(steps.back(), "systemctl --root=/srv/image enable HXR-FTSS.service");
    EXPECT_EQ(install.steps.back().undo, (std::vector<std::string>{"systemctl", "--root=/srv/image",
                                                                   "disable", "HXR-FTSS.service"}));
    r.manual = true;
    r.start = true;  // nothing runs on another root
    EXPECT_EQ(Described(MakePlan(r, s)).back(),
              "make folder /var/lib/hxr/DataTransferSoftware 2775 hxr:hxr");

    Request u = Base(Action::kUninstall);
    u.root = TargetRoot("/srv/image");
    EXPECT_EQ(Described(MakePlan(u, s)),
              (std::vector<std::string>{"systemctl --root=/srv/image disable HXR-FTSS.service",
                                        "remove /etc/systemd/system/HXR-FTSS.service"}));
}

TEST(SetupPlan, RefusalsAndTheirExitStatus) {
    struct Case {
        const char* what;
        Action action;
        std::string name;
        std::string program_folder;
        bool privileged, in_use, installed;
        Refusal refusal;
        int status;
    };
    const std::string bin = HXR_BIN_DIR;
    const Case cases[] = {
        {"bad name first", Action::kInstall, "../x", bin, false, true, false, Refusal::kBadName, 1},
        {"needs root", Action::kInstall, "HXR-FTSS", bin, false, false, false, Refusal::kNeedsRoot,
         4},
        {"uninstall needs root", Action::kUninstall, "HXR-FTSS", bin, false, false, true,
         Refusal::kNeedsRoot, 4},
        {"no service program", Action::kInstall, "HXR-FTSS", "/nonexistent", true, false, false,
         Refusal::kNoProgram, 1},
        {"control character in the path", Action::kInstall, "HXR-FTSS", "/a\nb", true, false, false,
         Refusal::kBadProgramPath, 1},
        {"name in use", Action::kInstall, "HXR-FTSS", bin, true, true, false, Refusal::kInUse, 3},
        {"not installed", Action::kUninstall, "HXR-FTSS", bin, true, false, false,
         Refusal::kNotInstalled, 3},
    };
    for (const Case& c : cases) {
        Request r = Base(c.action);
        r.name = c.name;
        r.program_folder = c.program_folder;
        TargetState s;
        s.privileged = c.privileged;
        s.unit_in_use = c.in_use;
        s.unit_installed = c.installed;
        const Plan plan = MakePlan(r, s);
        EXPECT_EQ(plan.refusal, c.refusal) << c.what;
        EXPECT_TRUE(plan.steps.empty()) << c.what;
        EXPECT_EQ(RefusalExitStatus(plan.refusal), c.status) << c.what;
    }
}

}  // namespace
