// hxrlink --log FILE: the session debug log that the link's agent writes ends up in FILE, and
// nothing of the way it travelled is left in the current folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tool_process.h"

namespace fs = std::filesystem;
using namespace tooltest;

namespace {

TEST(ToolsAgentLogTest, LogOfEachRunLandsInItsFile) {
    std::string pattern = (fs::temp_directory_path() / "hxrlog-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "root");
    const int port = FreePort();
    const std::string at = "tcp:127.0.0.1:" + std::to_string(port);
    ToolProcess serve("hxrterm", {"serve", at, "--root", (dir / "root").string(), "--timeout", "5"},
                      dir, "serve");
    ASSERT_TRUE(WaitListening(port)) << serve.Err();

    // A folder of logs that was there before keeps what it held.
    for (const bool folder_was_there : {false, true}) {
        if (folder_was_there) WriteFile(dir / "_log" / "other.log", "kept");
        const std::string name = folder_was_there ? "second.log" : "first.log";
        const Finished f =
            RunTool("hxrlink", {"--timeout", "5", "--log", name, at, "connect"}, dir);
        ASSERT_EQ(f.status, 0) << f.err;
        const std::string log = ReadFile(dir / name);
        ASSERT_GE(log.size(), 2u) << name;
        EXPECT_EQ(log.substr(0, 2), std::string("\xFF\xFE")) << "UTF-16LE with its mark";
        if (folder_was_there) {
            EXPECT_EQ(ReadFile(dir / "_log" / "other.log"), "kept");
            EXPECT_EQ(std::distance(fs::directory_iterator(dir / "_log"), {}), 1);
        } else {
            EXPECT_FALSE(fs::exists(dir / "_log"));
        }
    }
    serve.Signal(SIGTERM);
    EXPECT_EQ(serve.Wait().status, 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
