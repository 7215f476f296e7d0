// The installer's command line as a process, against a temporary root with the stand-in
// systemctl first on PATH and the real account tools.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>

#include "service/setup/target_state.h"
#include "service/setup/unit_text.h"
#include "setup_fixture.h"
#include "support/scoped_env.h"
#include "support/spawn_child.h"

namespace {

namespace fs = setuptest::fs;
using setuptest::Lines;
using setuptest::ReadFile;
using setuptest::Snapshot;
using setuptest::TargetFixture;

const std::string kInstalled = "データ転送サービスのインストールが終了しました。";
const std::string kInstallFailed = "データ転送サービスのインストールに失敗しました。";
const std::string kUninstallFailed = "データ転送サービスのアンインストールに失敗しました。";
const std::string kUninstalled = "データ転送サービスのアンインストールを終了しました。";
const std::string kAboutToUninstall = "データ転送サービスをアンインストールします。";
const std::string kNeedsRoot = "この操作には管理者(root)権限が必要です。";
const std::string kBadName = "サービス名に使用できない文字が含まれています。";

// The status stays -1 if the program could not be started or was ended by a signal, so it matches
// none of the expected values.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// f_ is declared before the environment guards because their values are built from its paths.
// Members are destroyed in reverse order, so the guards go before the folders they point to.
class SetupCli : public ::testing::Test {
  protected:
    SetupCli()
        : path_("PATH", f_.Bin().string() + ":" + std::string(std::getenv("PATH"))),
          log_("STANDIN_SYSTEMCTL_LOG", f_.Log().string()),
          fail_("STANDIN_SYSTEMCTL_FAIL", std::nullopt),
          registry_("HXR_REGISTRY", (f_.Dir() / "registry.reg").string()) {
        // Japanese, whatever the locale of the machine.
        setuptest::WriteFile(f_.Dir() / "registry.reg",
                             "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1]\n"
                             "\"LCID\"=dword:00000411\n",
                             fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::others_read);
    }

    // Runs the installer; `as_nobody` drops root first (setpriv) when the suite runs as root.
    Result Run(const std::vector<std::string>& args, bool as_nobody = false) {
        std::vector<std::string> argv;
        std::string exe = std::string(HXR_BIN_DIR) + "/HxrServiceSetup";
        // setpriv takes the installer's path as its first plain argument and passes on whatever
        // follows, so the arguments added below reach the installer unchanged. When the suite is
        // not root there is nothing to drop and the installer is started directly.
        if (as_nobody && geteuid() == 0) {
            argv = {"--reuid=65534", "--regid=65534", "--clear-groups", exe};
            exe = "/usr/bin/setpriv";
        }
        argv.insert(argv.end(), args.begin(), args.end());
        // The output files are in Dir and not in Root, so they do not appear in snapshots of the
        // root.
        const fs::path out = f_.Dir() / "out.txt";
        const fs::path err = f_.Dir() / "err.txt";
        const pid_t pid = testsupport::SpawnWithOutput(exe, argv, f_.Dir(), out, err);
        Result r;
        int st = 0;
        // WEXITSTATUS has a meaning only after a normal exit, hence the WIFEXITED check before it.
        if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.status = WEXITSTATUS(st);
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }

    std::string Root() const { return f_.Root().string(); }
    // Counts the lines of a file under the root that begin with the prefix. "dialout:x:20:hxr"
    // therefore matches only when hxr is first in that group's member list.
    size_t CountLines(const std::string& file, const std::string& prefix) const {
        const auto lines = Lines(ReadFile(f_.Root() / file));
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    TargetFixture f_;
    sio_test::ScopedEnv path_;
    sio_test::ScopedEnv log_;
    sio_test::ScopedEnv fail_;
    sio_test::ScopedEnv registry_;
};

TEST_F(SetupCli, InstallTwiceUninstallTwiceOnAnotherRoot) {
    if (geteuid() != 0) GTEST_SKIP() << "making the account needs root (groupadd, useradd)";
    const fs::path unit = f_.Root() / "etc/systemd/system/HXR-FTSS.service";
    const fs::path link = f_.Root() / "etc/systemd/system/multi-user.target.wants/HXR-FTSS.service";
    const fs::path data = f_.Root() / "var/lib/hxr/DataTransferSoftware";

    Result r = Run({"install", "--root", Root()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, kInstalled)) << r.out;
    // The expected text comes from RenderUnit itself, so this checks the names and the program
    // path put into the unit, not its layout.
    EXPECT_EQ(ReadFile(unit),
              *hxr::setup::RenderUnit({"HX-R Series Data Transfer Server Service",
                                       "HX-R Series Data Transfer Service",
                                       std::string(HXR_BIN_DIR) + "/HxrTransferService"}));
    EXPECT_EQ(fs::status(unit).permissions(), static_cast<fs::perms>(0644));
    // is_symlink looks at the link itself, so a target that does not resolve outside the root does
    // not matter.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(f_.Calls(),
              (std::vector<std::string>{"--root=" + Root() + " enable HXR-FTSS.service"}));
    EXPECT_EQ(CountLines("etc/group", "hxr:"), 1u);
    EXPECT_EQ(CountLines("etc/passwd", "hxr:"), 1u);
    EXPECT_EQ(CountLines("etc/group", "dialout:x:20:hxr"), 1u);
    EXPECT_TRUE(Has(ReadFile(f_.Root() / "etc/passwd"), ":/var/lib/hxr:/usr/sbin/nologin\n"));
    struct stat home {
    }, st{};
    ASSERT_EQ(stat((f_.Root() / "var/lib/hxr").c_str(), &home), 0);
    ASSERT_EQ(stat(data.c_str(), &st), 0);
    EXPECT_EQ(home.st_mode & 07777, 0755u);
    // The leading 2 is the setgid bit: files made in the data folder take its group, hxr, and the
    // group may write there. The mask 07777 removes the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 02775u);
    unsigned uid = 0, gid = 0;
    // The ids are looked up in the account files under the root, because the machine running the
    // test may have no hxr account or one with other ids.
    ASSERT_TRUE(hxr::setup::FindUserId(hxr::setup::TargetRoot(Root()), "hxr", &uid));
    ASSERT_TRUE(hxr::setup::FindGroupId(hxr::setup::TargetRoot(Root()), "hxr", &gid));
    EXPECT_EQ(st.st_uid, uid);
    EXPECT_EQ(st.st_gid, gid);

    // A second install must be refused before it changes a file or calls systemctl, so the call
    // count below stays at 1.
    const auto before = Snapshot(f_.Root());
    r = Run({"install", "--root", Root()});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Has(r.err, kInstallFailed)) << r.err;
    EXPECT_EQ(Snapshot(f_.Root()), before);
    EXPECT_EQ(f_.Calls().size(), 1u);

    // Stands for data the service has received; an uninstall without --purge must keep it, along
    // with the account.
    setuptest::WriteFile(data / "received.txt", "kept\n",
                         fs::perms::owner_read | fs::perms::owner_write);
    r = Run({"uninstall", "--root", Root()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, kAboutToUninstall)) << r.out;
    EXPECT_LT(r.out.find(kAboutToUninstall), r.out.find(kUninstalled)) << r.out;
    EXPECT_FALSE(fs::exists(unit));
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(data / "received.txt"), "kept\n");
    EXPECT_EQ(CountLines("etc/passwd", "hxr:"), 1u);
    EXPECT_EQ(f_.Calls().back(), "--root=" + Root() + " disable HXR-FTSS.service");

    r = Run({"uninstall", "--root", Root()});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(Has(r.err, kUninstallFailed)) << r.err;
}

TEST_F(SetupCli, ManualInstallIsNotEnabledAndPurgeRemovesDataAndAccount) {
    if (geteuid() != 0) GTEST_SKIP() << "making the account needs root (groupadd, useradd)";
    // The options are given as --name=value here and as --name value below, so both spellings are
    // covered.
    Result r = Run({"install", "--manual", "--name=Other.Name", "--root=" + Root()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(f_.Root() / "etc/systemd/system/Other.Name.service"));
    EXPECT_FALSE(fs::exists(f_.Root() / "etc/systemd/system/multi-user.target.wants"));
    EXPECT_TRUE(f_.Calls().empty());

    r = Run({"uninstall", "--name", "Other.Name", "--purge", "--root", Root()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(f_.Root() / "etc/systemd/system/Other.Name.service"));
    EXPECT_FALSE(fs::exists(f_.Root() / "var/lib/hxr"));
    EXPECT_EQ(CountLines("etc/passwd", "hxr:"), 0u);
    EXPECT_EQ(CountLines("etc/group", "hxr:"), 0u);
    // Purging removes the hxr group but must leave dialout, which was there before the install.
    EXPECT_EQ(CountLines("etc/group", "dialout:x:20:"), 1u);
}

TEST_F(SetupCli, AFailingEnableUndoesTheInstall) {
    if (geteuid() != 0) GTEST_SKIP() << "making the account needs root (groupadd, useradd)";
    sio_test::ScopedEnv fail("STANDIN_SYSTEMCTL_FAIL", "enable");
    const auto before = Snapshot(f_.Root());
    const Result r = Run({"install", "--root", Root()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(Has(r.err, kInstallFailed)) << r.err;
    // The last error line has to name the step that failed.
    EXPECT_TRUE(Has(Lines(r.err).back(), "enable")) << r.err;
    auto after = Snapshot(f_.Root());
    // The account tools keep the previous file under a name ending in "-", such as etc/passwd-.
    // Only the later snapshot is filtered, so everything else must match what was there at the
    // start.
    std::erase_if(after, [&](const auto& e) { return e.first.back() == '-'; });  // tools' backups
    EXPECT_EQ(after, before);
}

TEST_F(SetupCli, BadInputChangesNothing) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // The first four cases give no --root, so they must be refused while the arguments are being
    // read. The names cover a parent folder, a slash, an empty name and one of 241 characters. The
    // last two have valid arguments but nothing installed, or a root that does not exist.
    const Case cases[] = {
        {{"--bogus"}, 2, "HxrServiceSetup install"},
        {{"install", "--purge"}, 2, "HxrServiceSetup install"},
        {{"uninstall", "--start"}, 2, "HxrServiceSetup install"},
        {{"install", "--name"}, 2, "HxrServiceSetup install"},
        {{"install", "--name", "../x", "--root", Root()}, 1, kBadName},
        {{"install", "--name", "a/b", "--root", Root()}, 1, kBadName},
        {{"install", "--name", "", "--root", Root()}, 1, kBadName},
        {{"install", "--name", std::string(241, 'n'), "--root", Root()}, 1, kBadName},
        {{"uninstall", "--name", "../x", "--root", Root()}, 1, kUninstallFailed},
        {{"uninstall", "--root", Root()}, 3, kUninstallFailed},
        {{"install", "--root", Root() + "/missing"}, 1, kInstallFailed},
    };
    const auto before = Snapshot(f_.Root());
    for (const Case& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        EXPECT_TRUE(Has(r.err, c.err)) << r.err;
    }
    // One comparison covers all the cases: it shows that something changed, but not which case did
    // it.
    EXPECT_EQ(Snapshot(f_.Root()), before);
    EXPECT_TRUE(f_.Calls().empty());

    // Help that was asked for goes to standard output with status 0, while a usage error goes to
    // standard error with status 2.
    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Has(help.out, "HxrServiceSetup uninstall")) << help.out;
}

TEST_F(SetupCli, WithoutRootNothingIsTouched) {
    // Without --root the installer works on the running system, which may really have the service;
    // the test only requires that this does not change.
    const bool unit_before = fs::exists("/etc/systemd/system/HXR-FTSS.service");
    for (const char* action : {"install", "uninstall"}) {
        const Result r = Run({action}, /*as_nobody=*/true);
        EXPECT_EQ(r.status, 4) << action << ": " << r.err;
        EXPECT_TRUE(Has(r.err, kNeedsRoot)) << r.err;
    }
    EXPECT_EQ(fs::exists("/etc/systemd/system/HXR-FTSS.service"), unit_before);
    EXPECT_TRUE(f_.Calls().empty());

    // Another root needs write access only; this one is not writable for the user.
    if (geteuid() == 0) {
        const auto before = Snapshot(f_.Root());
        // Status 1 and not 4: with another root the installer does not insist on being root, and
        // the failure comes from the folder not being writable.
        const Result r = Run({"install", "--root", Root()}, /*as_nobody=*/true);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(Has(r.err, kInstallFailed)) << r.err;
        EXPECT_EQ(Snapshot(f_.Root()), before);
        EXPECT_TRUE(f_.Calls().empty());
    }
}

TEST_F(SetupCli, WithoutADisplayTheDialogGivesWayToTheUsage) {
    sio_test::ScopedEnv display("DISPLAY", std::nullopt);
    sio_test::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    // Unset as well, because a Qt platform such as offscreen would let the dialog open without a
    // display.
    sio_test::ScopedEnv platform("QT_QPA_PLATFORM", std::nullopt);
    const Result r = Run({});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Has(r.err, "HxrServiceSetup install")) << r.err;
}

}  // namespace
