// Carrying out a plan: a failure halfway takes back what this run made and nothing else.
#include <gtest/gtest.h>

#include "service/setup/setup_run.h"
#include "service/setup/target_state.h"
#include "setup_fixture.h"

namespace {

using namespace hxr::setup;
namespace fs = setuptest::fs;

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Records every command; the one whose text holds `fail` fails. As root the account tools run
// for real (the data folder is given to the new account).
struct RecordingRunner {
    std::string fail;
    std::vector<std::string> calls;
    CommandRunner Get() {
        return [this](const std::vector<std::string>& argv, std::string* failure) {
            calls.push_back(Join(argv));
            if (!fail.empty() && Join(argv).find(fail) != std::string::npos) {
                *failure = Join(argv) + " failed";
                return false;
            }
            if (geteuid() == 0 && argv.front() != "systemctl") return RunCommand(argv, failure);
            return true;
        };
    }
};

// The target's files, less the backups the account tools keep of what they change ("passwd-").
std::map<std::string, std::string> Files(const fs::path& root) {
    auto files = setuptest::Snapshot(root);
    std::erase_if(files, [](const auto& entry) { return entry.first.back() == '-'; });
    return files;
}

Request InstallInto(const setuptest::TargetFixture& f) {
    Request r;
    r.root = TargetRoot(f.Root().string());
    r.program_folder = HXR_BIN_DIR;
    r.display_name = "Display";
    r.description = "Description";
    return r;
}

TEST(SetupRun, AFailedEnableTakesBackEverythingThisRunMade) {
    setuptest::TargetFixture f;
    const auto before = Files(f.Root());
    Request r = InstallInto(f);
    const Plan plan = MakePlan(r, ProbeTarget(r.root, r.name));
    RecordingRunner runner{"enable", {}};
    const RunOutcome outcome = RunPlan(plan, Action::kInstall, r.root, runner.Get());
    EXPECT_FALSE(outcome.done);
    EXPECT_NE(outcome.failure.find("enable"), std::string::npos) << outcome.failure;
    const std::string prefix = "--prefix " + f.Root().string() + " ";
    const std::string root = "--root=" + f.Root().string();
    EXPECT_EQ(runner.calls, (std::vector<std::string>{
                                "groupadd " + prefix + "--system hxr",
                                "useradd " + prefix +
                                    "--system --gid hxr --groups dialout --home-dir /var/lib/hxr "
                                    "--no-create-home --shell /usr/sbin/nologin hxr",
                                "systemctl " + root + " enable HXR-FTSS.service",
                                "userdel " + prefix + "hxr", "groupdel " + prefix + "hxr"}));
    EXPECT_EQ(Files(f.Root()), before);
}

TEST(SetupRun, FoldersThatExistedStayWithTheirContents) {
    setuptest::TargetFixture f;
    fs::create_directories(f.Root() / "var/lib/hxr/DataTransferSoftware");
    setuptest::WriteFile(f.Root() / "var/lib/hxr/DataTransferSoftware/HxrTransfer.ini", "[x]\n",
                         fs::perms::owner_read | fs::perms::owner_write);
    const auto before = Files(f.Root());
    Request r = InstallInto(f);
    const Plan plan = MakePlan(r, ProbeTarget(r.root, r.name));
    RecordingRunner runner{"useradd", {}};
    EXPECT_FALSE(RunPlan(plan, Action::kInstall, r.root, runner.Get()).done);
    EXPECT_EQ(Files(f.Root()), before);
}

TEST(SetupRun, AnUnwritableRootLeavesNothingBehind) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere; the command-line test covers it";
    setuptest::TargetFixture f;
    for (const fs::path& p : {f.Root() / "etc", f.Root()}) {
        fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const auto before = Files(f.Root());
    Request r = InstallInto(f);
    RecordingRunner runner;
    EXPECT_FALSE(
        RunPlan(MakePlan(r, ProbeTarget(r.root, r.name)), Action::kInstall, r.root, runner.Get())
            .done);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_EQ(Files(f.Root()), before);
    for (const fs::path& p : {f.Root(), f.Root() / "etc"}) fs::permissions(p, fs::perms::owner_all);
}

}  // namespace
