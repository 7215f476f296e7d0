/*
 * Checks starting child processes, waiting for them and killing them, and the mapping that carries
 * agent result codes through an exit status. An exit status has eight bits, so failure results are
 * encoded into 193 to 206 and decoded by the parent. Several tests send a small shell script
 * through RunShell, which makes a real process deliver the code.
 */
#include "platform/proc_child.h"

#include <gtest/gtest.h>
#include <hxcomm.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using plat::proc::Child;
namespace fs = std::filesystem;

// The error values -1000 and -1001 lie outside 0 to 255, so they cannot be mistaken for a script's
// exit code.
int RunShell(const std::string& script) {
    Child child;
    if (plat::proc::Spawn("sh", {"-c", script}, child) != 0) return -1000;
    std::optional<int> code = plat::proc::WaitExit(child, -1);
    return code ? *code : -1001;
}

TEST(ProcResultExit, EveryAgentFailureCodeSurvivesTheEightBitExit) {
    for (int result = HXCOMM_NOTINITIALISED; result <= HXCOMM_OTHER; ++result) {
        int code = plat::proc::EncodeResultExit(result);
        EXPECT_GE(code, 193);
        EXPECT_LE(code, 206);
        // The code goes through a real process exit, so a value that did not fit into eight bits
        // would come back changed.
        int seen = RunShell("exit " + std::to_string(code));
        EXPECT_EQ(plat::proc::DecodeResultExit(seen), result) << result;
    }
}

TEST(ProcResultExit, OtherCodesPassUnchanged) {
    struct Case {
        int result;
        int exit_code;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {HXCOMM_OTHER, 206}, {HXCOMM_NOTINITIALISED, 193}};
    for (const Case& c : cases) {
        EXPECT_EQ(plat::proc::EncodeResultExit(c.result), c.exit_code);
        EXPECT_EQ(plat::proc::DecodeResultExit(c.exit_code), c.result);
    }
    // 192 and 207 are the direct neighbours of the encoded range and catch a bound that is off by
    // one. 137 is the form of a child killed by signal 9.
    for (int code : {2, 137, 192, 207, 255}) {
        EXPECT_EQ(plat::proc::DecodeResultExit(code), code);
    }
}

TEST(ProcSpawn, KilledChildEndsWithTheSignalAboveTheAgentRange) {
    Child child;
    ASSERT_EQ(plat::proc::Spawn("sleep", {"30"}, child), 0);
    EXPECT_TRUE(child.Valid());
    EXPECT_GT(child.Pid(), 0);
    // ExitCode does not wait, and WaitExit gives up after 20 ms; both return empty while the child
    // runs.
    EXPECT_FALSE(plat::proc::ExitCode(child).has_value());
    EXPECT_FALSE(plat::proc::WaitExit(child, 20).has_value());
    EXPECT_TRUE(plat::proc::Kill(child));
    std::optional<int> code = plat::proc::WaitExit(child, -1);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 128 + 9);
    // Not an agent result, so the proxy reports HXCOMM_OTHER for it.
    EXPECT_GT(plat::proc::DecodeResultExit(*code), 0);
    // The status is kept once reaped; killing again is harmless.
    EXPECT_EQ(plat::proc::ExitCode(child), code);
    EXPECT_TRUE(plat::proc::Kill(child));
}

TEST(ProcSpawn, ChildGetsTheCallersEnvironmentAndFolder) {
    fs::path dir = fs::temp_directory_path() / ("hxr_spawn_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path old = fs::current_path();
    fs::current_path(dir);
    setenv("HXR_SPAWN_PROBE", "carried over", 1);
    // pwd -P prints the path with links resolved, so the expected path must be resolved too, or a
    // temporary folder reached through a link would fail the test.
    std::string expected = fs::canonical(dir).string();
    int code = RunShell(
        "test \"$HXR_SPAWN_PROBE\" = 'carried over' || exit 3; "
        "test \"$(pwd -P)\" = '" +
        expected + "' || exit 4; exit 0");
    // Folder and environment belong to the whole process, so they are restored before the result
    // is checked.
    fs::current_path(old);
    unsetenv("HXR_SPAWN_PROBE");
    fs::remove_all(dir);
    EXPECT_EQ(code, 0);
}

TEST(ProcSpawn, MissingProgramIsNotFound) {
    Child child;
    // Spawn itself returns the error, so a missing program cannot be confused with one that ran
    // and exited with a failure code.
    EXPECT_EQ(plat::proc::Spawn("hxr-no-such-program-anywhere", {}, child), ENOENT);
    EXPECT_FALSE(child.Valid());
    EXPECT_FALSE(plat::proc::ExitCode(child).has_value());
    EXPECT_FALSE(plat::proc::Kill(child));
    EXPECT_EQ(plat::proc::Spawn("/nonexistent/dir/prog", {}, child), ENOENT);
}

TEST(ProcSpawn, MovedChildKeepsTheProcess) {
    Child a;
    ASSERT_EQ(plat::proc::Spawn("sh", {"-c", "exit 5"}, a), 0);
    Child b = std::move(a);
    EXPECT_FALSE(a.Valid());
    // The new owner can still wait for the process and gets its real exit code.
    EXPECT_EQ(plat::proc::WaitExit(b, -1), 5);
}

}  // namespace
