// An automatic command list on two hxrterm terminals at once over TCP: send, receive, rename,
// delete of a folder and a connection check, each destination on its own worker; the
// run ends by itself, with every handle and agent gone.
#include <gtest/gtest.h>

#include "transfer_runs/runs_fixture.h"

namespace hxr::transfer::runs_test {
namespace {

using AutoRunTest = RunsTest;

TEST_F(AutoRunTest, RunsTheListOnEveryDestination) {
    tooltest::WriteFile(root_ / "send" / "up.txt", "to every terminal");
    std::vector<std::unique_ptr<Terminal>> terminals;
    std::vector<int> ports;
    for (int i = 0; i < 2; ++i) {
        const fs::path tree = root_ / ("t" + std::to_string(i));
        // The number in the text tells the two terminals' files apart once they are received.
        tooltest::WriteFile(tree / "keep.txt", "kept " + std::to_string(i));
        tooltest::WriteFile(tree / "old.txt", "renamed");
        tooltest::WriteFile(tree / "dir" / "a.txt", "a");
        tooltest::WriteFile(tree / "dir" / "sub" / "b.txt", "b");
        const int port = tooltest::FreePort();
        ports.push_back(port);
        terminals.push_back(std::make_unique<Terminal>(
            std::vector<std::string>{"serve", "tcp:" + std::to_string(port), "--root",
                                     tree.string(), "--name", "HT-" + std::to_string(i)},
            root_, "serve" + std::to_string(i)));
        // The run must not start before the port accepts connections, so each terminal is waited
        // for here.
        ASSERT_TRUE(tooltest::WaitListening(port)) << terminals.back()->Err();
    }
    RunController c;
    Prepare(c);
    c.params().recv_subfolder = 1;
    // The names are left as Tcp sets them, since this test finds its results by tree and index and
    // does not look up a list by name.
    c.destinations() = {Tcp(ports[0], kCradleWireless), Tcp(ports[1], kCradleWireless)};
    c.command_list().commands = {
        Cmd(kCmdSend, "up.txt", "\\up.txt"),
        Cmd(kCmdReceive, "keep.txt", "\\keep.txt"),
        Cmd(kCmdRename, "", "\\old.txt", "\\new.txt"),
        Cmd(kCmdDelete, "", "\\dir\\"),
        Cmd(kCmdCheck, "", ""),
    };
    // Must follow the assignment above, which replaces the whole list, and must go by reference,
    // as changes to copies would be lost.
    for (CFileCmd& cmd : c.command_list().commands) cmd.recv_dir = c.params().recv_folder;
    c.command_list().auto_execute = 1;
    c.StartConnect();
    // Both workers have to exist at once, right after the start; a run that served one destination
    // after the other would fail here.
    ASSERT_EQ(c.WorkerCount(), 2);
    ASSERT_TRUE(PumpFor([&] { return c.Idle(); })) << Log();
    EXPECT_EQ(c.executed, (std::vector<int>{0, 0})) << Log();
    EXPECT_EQ(c.runs_ended, 1);
    for (int i = 0; i < 2; ++i) {
        const fs::path tree = root_ / ("t" + std::to_string(i));
        EXPECT_EQ(tooltest::ReadFile(tree / "up.txt"), "to every terminal");
        EXPECT_TRUE(fs::exists(tree / "new.txt") && !fs::exists(tree / "old.txt"));
        EXPECT_FALSE(fs::exists(tree / "dir"));
        // The folder comes from the terminal's --name: for i = 1 the file is recv/HT-1/keep.txt
        // and holds "kept 1".
        EXPECT_EQ(tooltest::ReadFile(root_ / "recv" / ("HT-" + std::to_string(i)) / "keep.txt"),
                  "kept " + std::to_string(i))
            << Log();
    }
    EXPECT_TRUE(TempLeftovers().empty());
    // The 1 is the test process; the terminals go on serving after the run, so with two of them
    // the tree holds 3 processes.
    EXPECT_EQ(tooltest::ProcessTree(::getpid()).size(), 1u + terminals.size());
}

}  // namespace
}  // namespace hxr::transfer::runs_test
