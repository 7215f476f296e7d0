// A listen run taking calls from several hxrterm terminals at once over TCP: what each puts is
// stored under the same-name policy, with and without the terminal folder, and its gets are
// served from the send folder.
#include <gtest/gtest.h>

#include "transfer_runs/runs_fixture.h"

namespace hxr::transfer::runs_test {
namespace {

struct ListenRow {
    int policy;
    int subfolder;
};

class ListenRunTest : public RunsTest, public ::testing::WithParamInterface<ListenRow> {};

TEST_P(ListenRunTest, StoresWhatEachTerminalPutsAndServesItsGets) {
    const ListenRow row = GetParam();
    tooltest::WriteFile(root_ / "send" / "down.txt", "from the PC");
    tooltest::WriteFile(root_ / "recv" / (row.subfolder ? "HT-B/" : "") / "same.txt", "old;");
    CFileTransManagerBase c;
    Prepare(c);
    c.params().recv_subfolder = row.subfolder;
    c.params().same_file_policy = row.policy;
    const int ports[] = {tooltest::FreePort(), tooltest::FreePort()};
    c.destinations() = {Tcp(ports[0], HXCOMM_CRADLE_SOCKSV), Tcp(ports[1], HXCOMM_CRADLE_SOCKSV)};
    c.StartListen();
    // The listeners tell the controller's window as they start: keep serving it meanwhile.
    for (int p : ports) {
        ASSERT_TRUE(PumpFor([&] {
            return tooltest::WaitListening(p, std::chrono::milliseconds(1));
        })) << Log();
    }
    ASSERT_TRUE(PumpFor([&] { return c.CommState() == kCommValueListening; })) << Log();

    const std::string big = tooltest::RandomBytes(200000, 5);
    tooltest::WriteFile(root_ / "term" / "big.bin", big);
    tooltest::WriteFile(root_ / "term" / "same.txt", "new");
    const auto call = [&](int port, const char* name, std::vector<std::string> words,
                          const std::string& tag) {
        std::vector<std::string> args{
            "call", "tcp:127.0.0.1:" + std::to_string(port), "--name", name, "--timeout", "10"};
        args.insert(args.end(), words.begin(), words.end());
        return std::make_unique<Terminal>(args, root_ / "term", tag);
    };
    // Both terminals at once.
    auto a = call(ports[0], "HT-A", {"put", "big.bin", "\\RamDisk\\big.bin"}, "a1");
    auto b = call(ports[1], "HT-B", {"put", "same.txt", "\\same.txt"}, "b1");
    ASSERT_TRUE(PumpFor([&] { return a->Ended() && b->Ended(); })) << Log();
    EXPECT_EQ(a->status(), 0) << a->Err();
    EXPECT_EQ(b->status(), 0) << b->Err();
    auto g = call(ports[0], "HT-A", {"get", "\\down.txt", "got.txt"}, "a2");
    ASSERT_TRUE(PumpFor([&] { return g->Ended(); })) << Log();
    EXPECT_EQ(g->status(), 0) << g->Err();
    EXPECT_EQ(tooltest::ReadFile(root_ / "term" / "got.txt"), "from the PC");

    const fs::path recv = root_ / "recv";
    const fs::path a_file = recv / (row.subfolder ? "HT-A/" : "") / "RamDisk" / "big.bin";
    const fs::path b_dir = recv / (row.subfolder ? "HT-B" : "");
    ASSERT_TRUE(PumpFor([&] { return fs::exists(a_file) && c.StoragePending() == 0; })) << Log();
    ASSERT_TRUE(PumpFor([&] {
        return tooltest::ReadFile(b_dir / "same.txt") != "old;" || fs::exists(b_dir / "same~1.txt");
    })) << Log();
    EXPECT_TRUE(tooltest::ReadFile(a_file) == big);
    switch (row.policy) {
        case 0:
            EXPECT_EQ(tooltest::ReadFile(b_dir / "same.txt"), "old;new");
            break;
        case 1:
            EXPECT_EQ(tooltest::ReadFile(b_dir / "same.txt"), "old;");
            EXPECT_EQ(tooltest::ReadFile(b_dir / "same~1.txt"), "new");
            break;
        default:
            EXPECT_EQ(tooltest::ReadFile(b_dir / "same.txt"), "new");
            break;
    }

    c.StopListen();
    ASSERT_TRUE(PumpFor([&] { return c.Idle(); })) << Log();
    EXPECT_TRUE(TempLeftovers().empty());
    // The agents are gone with their handles.
    EXPECT_EQ(tooltest::ProcessTree(::getpid()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PoliciesAndTerminalFolder, ListenRunTest,
                         ::testing::Values(ListenRow{0, 0}, ListenRow{1, 1}, ListenRow{2, 0},
                                           ListenRow{0, 1}));

}  // namespace
}  // namespace hxr::transfer::runs_test
