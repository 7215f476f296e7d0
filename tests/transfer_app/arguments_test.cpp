// The command line and the start-up failures of HxrTransfer: what it prints, and the status.
#include "app_fixture.h"
#include "hxcomm.h"

namespace hxr::transfer::apptest {
namespace {

using ArgumentsTest = AppTest;

TEST_F(ArgumentsTest, HelpAndVersionPrintAndSucceed) {
    const tooltest::Finished help = Run({"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out, T(63040) + "\n");
    EXPECT_EQ(help.err, "");

    const tooltest::Finished version = Run({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_NE(version.out.find("HxrTransfer"), std::string::npos) << version.out;
    EXPECT_NE(version.out.find(std::string(hxcommGetVersion())), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("Qt 6."), std::string::npos) << version.out;
}

TEST_F(ArgumentsTest, AnythingElseIsAUsageError) {
    struct Case {
        std::vector<std::string> args;
        const char* offending;
    };
    const Case cases[] = {
        {{"-x"}, "-x"},           {{"-d", "x"}, "x"}, {{"x", "-d"}, "x"}, {{"-d", "-d"}, "-d"},
        {{"--help", "-d"}, "-d"}, {{"-D"}, "-D"},     {{"/d"}, "/d"},     {{""}, ""},
    };
    for (const Case& c : cases) {
        const tooltest::Finished f = Run(c.args);
        EXPECT_EQ(f.status, 2) << c.args.front() << "\n" << f.err;
        EXPECT_EQ(f.err.rfind(Utf8(TextF(63041, {QString::fromStdString(c.offending)})) + "\n", 0),
                  0u)
            << f.err;
        EXPECT_NE(f.err.find(T(63040)), std::string::npos) << f.err;
        EXPECT_EQ(f.out, "");
    }
    // Nothing was started, so nothing was made.
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

TEST_F(ArgumentsTest, NoDisplayEndsAnInteractiveStartWithOneLine) {
    const tooltest::Finished f = tooltest::RunTool("HxrTransfer", {}, root_);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err, T(63042) + "\n");
}

TEST_F(ArgumentsTest, UnusableDataFolderFailsWith7008NamingTheFolder) {
    // A file where a folder must be: no user, not even root, can make the folder below it.
    tooltest::WriteFile(root_ / "blocked", "x");
    const std::string folder = (root_ / "blocked" / "data").string();
    ScopedEnv data("HXR_DATA_DIR", folder);
    // The service's instance says it on standard error only; an interactive one also shows 7008
    // in a box, closed here as the service closes the application's windows.
    for (const bool service : {true, false}) {
        auto app = Start(service ? std::vector<std::string>{"-d"} : std::vector<std::string>{},
                         service ? "service" : "interactive");
        const tooltest::Finished f = service ? app->Wait() : CloseByFrame(*app);
        EXPECT_EQ(f.status, 1) << f.err;
        EXPECT_EQ(f.err.rfind(T(7008), 0), 0u) << f.err;
        EXPECT_NE(f.err.find(folder), std::string::npos) << f.err;
        // One line (Qt's own notices of the offscreen platform may follow).
        EXPECT_EQ(f.err.find(T(7008), 1), std::string::npos) << f.err;
        if (service) {
            EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << f.err;
        }
    }
}

}  // namespace
}  // namespace hxr::transfer::apptest
