// The service with the real application from the build folder: "HxrTransfer -d" runs until the
// service stops, then closes in order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "service_fixture.h"

namespace {

using servicetest::ReadFile;
using servicetest::ServiceRun;
namespace fs = servicetest::fs;

// The link agents of a message namespace still running.
int AgentsIn(const std::string& ns) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Processes are the entries of /proc with purely numeric names.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string cmdline = ReadFile(entry.path() / "cmdline");
        // The arguments in cmdline are separated by zero bytes, so the text before the first one
        // is the program.
        const std::string program = cmdline.substr(0, cmdline.find('\0'));
        if (program.find("HxrLinkAgent") == std::string::npos &&
            program.find("HxrLinkListener") == std::string::npos) {
            continue;
        }
        // The closing zero byte is part of the search: without it, namespace "svcpair12x3" would
        // also match "svcpair12x34". A process that has gone or cannot be read gives empty text
        // and is not counted.
        if (ReadFile(entry.path() / "environ").find("HXR_IPC_NS=" + ns + '\0') !=
            std::string::npos) {
            ++count;
        }
    }
    return count;
}

TEST(ServiceRealPair, TheApplicationRunsAndClosesInOrderOnSigterm) {
    const fs::path application = fs::path(HXR_BIN_DIR) / "HxrTransfer";
    if (access(application.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "HxrTransfer is not built in " << HXR_BIN_DIR;
    }
    ServiceRun run("", /*from_build=*/true);
    std::random_device rd;
    // A namespace of this run alone, so that the count at the end sees no agents of other runs.
    const std::string ns = "svcpair" + std::to_string(getpid()) + "x" + std::to_string(rd() % 1000);
    run.SetEnv("HXR_IPC_NS", ns);
    fs::create_directories(run.Dir() / "data");
    run.SetEnv("HXR_DATA_DIR", (run.Dir() / "data").string());
    run.SetEnv("HXR_REGISTRY", (run.Dir() / "registry.reg").string());
    run.SetEnv("XDG_RUNTIME_DIR", run.Dir().string());
    // Unsetting both keeps the tester's own display settings away from the application.
    run.SetEnv("QT_QPA_PLATFORM", std::nullopt);
    run.SetEnv("DISPLAY", std::nullopt);
    ASSERT_TRUE(run.Start());

    std::string seen;
    for (;;) {
        // The 30 seconds apply to each notification, not to the whole wait. READY=1 may come after
        // others, so the texts are gathered until it appears.
        std::optional<std::string> n = run.NextNotify(30000);
        ASSERT_TRUE(n) << seen << run.Err();
        seen += *n;
        if (seen.find("READY=1") != std::string::npos) break;
    }
    // Give the application time to make its frame window, then it must still run.
    EXPECT_FALSE(run.WaitExit(3000)) << run.Err();

    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(30000), 0) << run.Err();
    const std::string err = run.Err();
    EXPECT_EQ(err.find("killed"), std::string::npos) << err;
    // "(0 windows)" in the log would mean that the close request found no window.
    EXPECT_EQ(err.find("(0 windows)"), std::string::npos) << err;
    // Tighter than the 30 seconds allowed above, so a slow but orderly end still yields its status
    // and log before this check fails.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10)) << err;
    EXPECT_TRUE(servicetest::WaitFor([&] { return AgentsIn(ns) == 0; }, 10000));
}

}  // namespace
