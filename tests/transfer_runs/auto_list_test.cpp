// Automatic command lists on a TCP and a serial terminal at once, per protocol version and with
// and without compression: every kind of command, a folder deleted by a name without its
// trailing separator, listings of the whole root and of a folder of more than 1000 entries.
// Then the stop-on-error rule against real terminals.
#include <gtest/gtest.h>

#include "transfer_runs/runs_fixture.h"

namespace hxr::transfer::runs_test {
namespace {

// The last command of the list below counts the entries of \many\, and the test expects exactly
// this number, so nothing else may be put in that folder.
constexpr int kManyEntries = 1234;

// The compressed field goes to the run's parameters as it is and is later compared with 1 to
// decide whether the log must mention ZIP, so only 0 and 1 fit.
struct ListRow {
    const char* protocol;  // HXR_PROTOCOL_VERSION of the run's agents
    int compressed;
    bool serial;  // the second terminal on a pty link, else on TCP
};

class AutoListTest : public RunsTest, public ::testing::WithParamInterface<ListRow> {
  protected:
    // A terminal tree for the list below.
    void FillTree(const fs::path& tree, const std::string& tag) {
        // The tag makes keep.txt differ from tree to tree, so a copy stored under the wrong
        // terminal's folder is noticed: tree 1 holds "kept 1", which must arrive in recv/HT-1.
        tooltest::WriteFile(tree / "keep.txt", "kept " + tag);
        tooltest::WriteFile(tree / "old.txt", "renamed");
        tooltest::WriteFile(tree / "dir" / "a.txt", "a");
        // The nested folder means that deleting dir has to go down more than one level.
        tooltest::WriteFile(tree / "dir" / "sub" / "b.txt", "b");
        fs::create_directories(tree / "many");
        for (int i = 0; i < kManyEntries; ++i) {
            tooltest::WriteFile(tree / "many" / ("f" + std::to_string(i) + ".txt"), "");
        }
    }
};

TEST_P(AutoListTest, RunsEveryKindOnEveryDestination) {
    const ListRow row = GetParam();
    // Set before any process is started, since a child takes its environment at launch and would
    // not see a later change.
    sio_test::ScopedEnv version("HXR_PROTOCOL_VERSION", std::string(row.protocol));
    tooltest::WriteFile(root_ / "send" / "up.txt", std::string(3000, 'u') + row.protocol);
    // The index ties everything together: trees[i] is served under the name HT-i and belongs to
    // destinations()[i], which the checks at the end rely on.
    const fs::path trees[] = {root_ / "t0", root_ / "t1"};
    FillTree(trees[0], "0");
    FillTree(trees[1], "1");

    const int port = tooltest::FreePort();
    Terminal tcp(
        {"serve", "tcp:" + std::to_string(port), "--root", trees[0].string(), "--name", "HT-0"},
        root_, "serve0");
    ASSERT_TRUE(tooltest::WaitListening(port)) << tcp.Err();
    // The link is declared before the terminal that uses its port, so it is destroyed after it.
    std::unique_ptr<SerialLink> link;
    std::unique_ptr<Terminal> second;
    TransDestination second_dest;
    if (row.serial) {
        link = std::make_unique<SerialLink>(root_ / "ports", 1);
        ASSERT_TRUE(link->ok());
        second = std::make_unique<Terminal>(
            std::vector<std::string>{"serve", link->term_port(), "--root", trees[1].string(),
                                     "--name", "HT-1"},
            root_, "serve1");
        ASSERT_TRUE(WaitServing(*second)) << second->Err();
        second_dest = Serial(link->pc_com());
    } else {
        const int port1 = tooltest::FreePort();
        second = std::make_unique<Terminal>(
            std::vector<std::string>{"serve", "tcp:" + std::to_string(port1), "--root",
                                     trees[1].string(), "--name", "HT-1"},
            root_, "serve1");
        ASSERT_TRUE(tooltest::WaitListening(port1)) << second->Err();
        second_dest = Tcp(port1, kCradleWireless);
        // ListOf finds a list by its destination's name, so the two names must differ for each
        // round of the checks to get its own record.
        second_dest.name = QStringLiteral("127.0.0.2");  // told apart in the records only
        std::snprintf(second_dest.ht.ip_address, sizeof second_dest.ht.ip_address, "127.0.0.1");
    }

    RunController c;
    Prepare(c);
    // Each terminal's files go to a folder of its own, such as recv/HT-0/keep.txt; otherwise both
    // copies of keep.txt would aim for the same path.
    c.params().recv_subfolder = 1;
    c.params().compressed = row.compressed;
    c.destinations() = {Tcp(port, kCradleWireless), second_dest};
    c.command_list().commands = {
        Cmd(kCmdSend, "up.txt", "\\in\\up.txt"),
        Cmd(kCmdReceive, "keep.txt", "\\keep.txt"),
        Cmd(kCmdRename, "", "\\old.txt", "\\new.txt"),
        Cmd(kCmdDelete, "", "\\dir"),
        Cmd(kCmdList, "", "\\*.*"),
        Cmd(kCmdCheck, "", ""),
        Cmd(kCmdList, "", "\\many\\"),
    };
    c.command_list().auto_execute = 1;
    c.StartConnect();
    ASSERT_EQ(c.WorkerCount(), 2);
    // The controller's window is served only while this thread pumps, so the wait goes through
    // PumpFor; blocking here would hold up the workers' messages.
    ASSERT_TRUE(PumpFor([&] { return c.Idle(); }, 90000)) << Log();
    // One entry is expected for each destination, so a list that did not finish shows up as a
    // missing one, while runs_ended must be 1 for the run as a whole and not for each worker.
    EXPECT_EQ(c.executed, (std::vector<int>{0, 0})) << Log();
    EXPECT_EQ(c.runs_ended, 1);
    for (int i = 0; i < 2; ++i) {
        const RunController::Executed* list = c.ListOf(c.destinations()[i].name);
        ASSERT_NE(list, nullptr);
        // One mark per command, in list order: seven commands, seven ones.
        EXPECT_EQ(list->successes, std::vector<int>(7, 1)) << Log();
        EXPECT_EQ(list->found, static_cast<std::size_t>(kManyEntries));
        const fs::path& tree = trees[i];
        EXPECT_EQ(tooltest::ReadFile(tree / "in" / "up.txt"),
                  tooltest::ReadFile(root_ / "send" / "up.txt"));
        EXPECT_TRUE(fs::exists(tree / "new.txt") && !fs::exists(tree / "old.txt"));
        EXPECT_FALSE(fs::exists(tree / "dir"));
        const std::string tag = std::to_string(i);
        EXPECT_EQ(tooltest::ReadFile(root_ / "recv" / ("HT-" + tag) / "keep.txt"), "kept " + tag);
    }
    // The texts of compressed sends and receives are their own.
    EXPECT_EQ(Log().find("(ZIP") != std::string::npos, row.compressed == 1) << Log();
    EXPECT_TRUE(TempLeftovers().empty());
    // The count takes in the test process itself and the two terminals, so an agent still alive
    // would raise it above 3.
    EXPECT_EQ(tooltest::ProcessTree(::getpid()).size(), 3u);
}

// Four rows stand for the eight possible ones: any two of the three settings still meet in all
// their combinations. Version 512, for example, runs both with and without compression, and both
// on serial and on TCP.
INSTANTIATE_TEST_SUITE_P(VersionsCompressionAndLinks, AutoListTest,
                         ::testing::Values(ListRow{"512", 0, true}, ListRow{"256", 1, true},
                                           ListRow{"512", 1, false}, ListRow{"256", 0, false}));

// Holds only what differs for the terminal without the file; the other one must succeed with both
// commands in either row.
struct StopRow {
    int stop_on_error;
    std::vector<int> failing_successes;  // of the terminal that lacks the file
    int failing_result;
};

class AutoStopTest : public RunsTest, public ::testing::WithParamInterface<StopRow> {};

// One terminal lacks the file the list receives first; the other has it.
TEST_P(AutoStopTest, AFailedCommandStopsOnlyItsOwnList) {
    const StopRow row = GetParam();
    tooltest::WriteFile(root_ / "send" / "up.txt", "up");
    tooltest::WriteFile(root_ / "t1" / "wanted.txt", "wanted");
    // The folder is created empty so that the first terminal has a root to serve but no
    // wanted.txt.
    fs::create_directories(root_ / "t0");
    std::vector<std::unique_ptr<Terminal>> terminals;
    std::vector<TransDestination> dests;
    for (int i = 0; i < 2; ++i) {
        const int port = tooltest::FreePort();
        terminals.push_back(std::make_unique<Terminal>(
            std::vector<std::string>{"serve", "tcp:" + std::to_string(port), "--root",
                                     (root_ / ("t" + std::to_string(i))).string()},
            root_, "serve" + std::to_string(i)));
        ASSERT_TRUE(tooltest::WaitListening(port)) << terminals.back()->Err();
        dests.push_back(Tcp(port, kCradleWireless));
        dests.back().name = QStringLiteral("127.0.0.%1").arg(i + 1);
    }
    RunController c;
    Prepare(c);
    c.params().retry_count = 2;
    c.params().stop_on_error = row.stop_on_error;
    c.destinations() = dests;
    // The command that fails on t0 has to come first, because only the send after it can show
    // whether the list went on.
    c.command_list().commands = {Cmd(kCmdReceive, "wanted.txt", "\\wanted.txt"),
                                 Cmd(kCmdSend, "up.txt", "\\up.txt")};
    c.command_list().auto_execute = 1;
    c.StartConnect();
    ASSERT_TRUE(PumpFor([&] { return c.Idle(); })) << Log();
    const RunController::Executed* failing = c.ListOf(QStringLiteral("127.0.0.1"));
    const RunController::Executed* good = c.ListOf(QStringLiteral("127.0.0.2"));
    ASSERT_TRUE(failing && good);
    EXPECT_EQ(failing->successes, row.failing_successes) << Log();
    EXPECT_EQ(failing->result, row.failing_result);
    EXPECT_EQ(good->successes, (std::vector<int>{1, 1})) << Log();
    EXPECT_EQ(fs::exists(root_ / "t0" / "up.txt"), row.stop_on_error == 0);
    EXPECT_EQ(tooltest::ReadFile(root_ / "t1" / "up.txt"), "up");
    EXPECT_EQ(tooltest::ReadFile(root_ / "recv" / "wanted.txt"), "wanted");
    const std::string log = Log();
    EXPECT_EQ(log.find(Text(9102).toStdString()) != std::string::npos, row.stop_on_error == 1);
    // An automatic list that failed ends the terminal's server.
    EXPECT_NE(log.find(Text(9113).toStdString()), std::string::npos);
    EXPECT_EQ(c.FirstError(), row.failing_result);  // what the reply carried
    EXPECT_TRUE(TempLeftovers().empty());
}

// With stop_on_error 1 the failed receive ends the list, so the send is marked 0 too and t0 gets
// no up.txt. With 0 the send still runs, which gives {0, 1} and an up.txt on t0.
INSTANTIATE_TEST_SUITE_P(StopOnError, AutoStopTest,
                         ::testing::Values(StopRow{1, {0, 0}, HXCOMM_FILENOTFOUND},
                                           // The result is that of the last command that ran.
                                           StopRow{0, {0, 1}, HXCOMM_OK}));

}  // namespace
}  // namespace hxr::transfer::runs_test
