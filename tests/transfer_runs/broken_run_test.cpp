// Runs that break off mid-transfer: a terminal killed while it sends a file, and CancelAll while
// every terminal sends. Whatever ends, no partial file is left in the receive folder and the
// temp folders are gone or hold only whole files.
#include <gtest/gtest.h>

#include "transfer_runs/runs_fixture.h"

namespace hxr::transfer::runs_test {
namespace {

constexpr std::size_t kBigBytes = 24u << 20;

class BrokenRunTest : public RunsTest {
  protected:
    // A terminal serving tree on TCP; its destination is told apart by name.
    std::unique_ptr<Terminal> ServeTcp(const fs::path& tree, const std::string& term_name,
                                       const char* dest_name, TransDestination& dest) {
        const int port = tooltest::FreePort();
        auto t = std::make_unique<Terminal>(
            std::vector<std::string>{"serve", "tcp:" + std::to_string(port), "--root",
                                     tree.string(), "--name", term_name},
            root_, term_name);
        EXPECT_TRUE(tooltest::WaitListening(port)) << t->Err();
        dest = Tcp(port, kCradleWireless);
        dest.name = QString::fromUtf8(dest_name);
        return t;
    }
    // Until a worker's receive is under way: part of its file has arrived.
    static bool Receiving(CFileTransManagerBase& c, const QString& dest_name) {
        return PumpFor([&] {
            for (CFileTransThread* w : c.Workers()) {
                if (w->Destination().name == dest_name &&
                    BytesInFlight(w->TempReceiveFolder()) > 0) {
                    return true;
                }
            }
            return false;
        });
    }
    // Every file below the receive and temp folders equals one of the whole originals.
    void ExpectOnlyWholeFiles(const std::vector<std::string>& originals) {
        for (const char* sub : {"recv", "temp"}) {
            for (const auto& e : fs::recursive_directory_iterator(root_ / sub)) {
                if (!e.is_regular_file()) continue;
                const std::string bytes = tooltest::ReadFile(e.path());
                EXPECT_NE(std::find(originals.begin(), originals.end(), bytes), originals.end())
                    << e.path() << " holds " << bytes.size() << " bytes";
            }
        }
    }
};

TEST_F(BrokenRunTest, AKilledTerminalFailsItsWorkerWhileTheOthersFinish) {
    const std::string big = tooltest::RandomBytes(kBigBytes, 7);
    const std::string medium = tooltest::RandomBytes(300000, 8);
    tooltest::WriteFile(root_ / "ta" / "big.bin", big);
    tooltest::WriteFile(root_ / "ta" / "small.txt", "a small");
    tooltest::WriteFile(root_ / "tb" / "big.bin", medium);
    tooltest::WriteFile(root_ / "tb" / "small.txt", "b small");
    tooltest::WriteFile(root_ / "tc" / "big.bin", "c big");
    tooltest::WriteFile(root_ / "tc" / "small.txt", "c small");
    TransDestination a;
    TransDestination b;
    auto ta = ServeTcp(root_ / "ta", "HT-A", "127.0.0.1", a);
    auto tb = ServeTcp(root_ / "tb", "HT-B", "127.0.0.2", b);
    SerialLink link(root_ / "ports", 1);
    ASSERT_TRUE(link.ok());
    Terminal tc({"serve", link.term_port(), "--root", (root_ / "tc").string(), "--name", "HT-C"},
                root_, "HT-C");
    ASSERT_TRUE(WaitServing(tc)) << tc.Err();

    RunController c;
    Prepare(c);
    c.params().recv_subfolder = 1;
    c.params().retry_count = 1;
    c.params().comm_timeout = 2;  // a reconnect to the dead terminal waits 5 x this
    c.destinations() = {a, b, Serial(link.pc_com())};
    c.command_list().commands = {Cmd(kCmdReceive, "big.bin", "\\big.bin"),
                                 Cmd(kCmdReceive, "small.txt", "\\small.txt")};
    c.command_list().auto_execute = 1;
    c.StartConnect();
    ASSERT_TRUE(Receiving(c, a.name)) << Log();
    ta->Kill();
    ASSERT_TRUE(PumpFor([&] { return ta->Ended(); }));
    ASSERT_TRUE(PumpFor([&] { return c.Idle(); }, 90000)) << Log();

    const RunController::Executed* la = c.ListOf(a.name);
    ASSERT_NE(la, nullptr);
    // The link's own word, after the retry's reconnect failed.
    EXPECT_TRUE(la->result == HXCOMM_NETDOWN || la->result == HXCOMM_NOTCONNECT) << la->result;
    EXPECT_EQ(la->successes, (std::vector<int>{0, 0}));  // stop on error: small.txt not tried
    // The dropped link was reconnected (and failed) before the receive gave up.
    const std::string reconnect = TextF(9114, {a.name, QStringLiteral("127.0.0.1")}).toStdString();
    const std::string log = Log();
    std::size_t reconnects = 0;
    for (auto at = log.find(reconnect); at != std::string::npos; at = log.find(reconnect, at + 1)) {
        ++reconnects;
    }
    EXPECT_EQ(reconnects, 1u) << log;  // one per retry
    EXPECT_NE(Log().find(Text(9102).toStdString()), std::string::npos) << Log();
    for (const char* name : {"127.0.0.2", "COM1"}) {
        const RunController::Executed* l = c.ListOf(QString::fromUtf8(name));
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->result, 0) << Log();
        EXPECT_EQ(l->successes, (std::vector<int>{1, 1}));
    }
    const fs::path recv = root_ / "recv";
    EXPECT_FALSE(fs::exists(recv / "HT-A" / "big.bin"));
    EXPECT_EQ(tooltest::ReadFile(recv / "HT-B" / "big.bin"), medium);
    EXPECT_EQ(tooltest::ReadFile(recv / "HT-B" / "small.txt"), "b small");
    EXPECT_EQ(tooltest::ReadFile(recv / "HT-C" / "big.bin"), "c big");
    EXPECT_EQ(tooltest::ReadFile(recv / "HT-C" / "small.txt"), "c small");
    ExpectOnlyWholeFiles({big, medium, "b small", "c big", "c small"});
    EXPECT_TRUE(TempLeftovers().empty());
    EXPECT_EQ(tooltest::ProcessTree(::getpid()).size(), 3u);  // the test and two terminals
}

TEST_F(BrokenRunTest, CancelAllMidTransferEndsCleanly) {
    const std::string big0 = tooltest::RandomBytes(kBigBytes, 9);
    const std::string big1 = tooltest::RandomBytes(kBigBytes, 10);
    tooltest::WriteFile(root_ / "t0" / "big.bin", big0);
    tooltest::WriteFile(root_ / "t1" / "big.bin", big1);
    TransDestination d0;
    TransDestination d1;
    auto t0 = ServeTcp(root_ / "t0", "HT-0", "127.0.0.1", d0);
    auto t1 = ServeTcp(root_ / "t1", "HT-1", "127.0.0.2", d1);
    RunController c;
    Prepare(c);
    c.params().recv_subfolder = 1;
    c.destinations() = {d0, d1};
    c.command_list().commands = {Cmd(kCmdReceive, "big.bin", "\\big.bin"), Cmd(kCmdCheck, "", "")};
    c.command_list().auto_execute = 1;
    c.StartConnect();
    ASSERT_TRUE(Receiving(c, d0.name)) << Log();
    c.CancelAll();
    ASSERT_TRUE(PumpFor([&] { return c.Idle(); }, 60000)) << Log();
    EXPECT_EQ(c.runs_ended, 1);
    EXPECT_EQ(c.CommState(), kCommValueIdle);
    ExpectOnlyWholeFiles({big0, big1});
    for (const fs::path& left : TempLeftovers()) {
        EXPECT_TRUE(fs::is_directory(left) && !fs::is_empty(left)) << left;
    }
    // Threads joined (the controller holds no worker), agents gone, both terminals serve on.
    EXPECT_EQ(tooltest::ProcessTree(::getpid()).size(), 3u);
    EXPECT_FALSE(t0->Ended() || t1->Ended());
}

}  // namespace
}  // namespace hxr::transfer::runs_test
