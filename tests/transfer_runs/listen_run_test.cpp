// A listen run taking calls from several hxrterm terminals at once over TCP and a pty serial
// link: what each puts is stored under the same-name policy, with and without the terminal
// folder, and its gets are served from the send folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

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
    SerialLink link(root_ / "ports", 1);
    ASSERT_TRUE(link.ok());
    c.destinations() = {Tcp(ports[0], HXCOMM_CRADLE_SOCKSV), Tcp(ports[1], HXCOMM_CRADLE_SOCKSV),
                        Serial(link.pc_com())};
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
    const auto call_on = [&](const std::string& where, const char* name,
                             std::vector<std::string> words, const std::string& tag) {
        std::vector<std::string> args{"call", where, "--name", name, "--timeout", "10"};
        args.insert(args.end(), words.begin(), words.end());
        return std::make_unique<Terminal>(args, root_ / "term", tag);
    };
    const auto call = [&](int port, const char* name, std::vector<std::string> words,
                          const std::string& tag) {
        return call_on("tcp:127.0.0.1:" + std::to_string(port), name, std::move(words), tag);
    };
    tooltest::WriteFile(root_ / "term" / "serial.txt", "over the serial link");
    // All three terminals at once.
    auto a = call(ports[0], "HT-A", {"put", "big.bin", "\\RamDisk\\big.bin"}, "a1");
    auto b = call(ports[1], "HT-B", {"put", "same.txt", "\\same.txt"}, "b1");
    auto s = call_on(link.term_port(), "HT-S", {"put", "serial.txt", "\\in\\serial.txt"}, "s1");
    ASSERT_TRUE(PumpFor([&] { return a->Ended() && b->Ended() && s->Ended(); })) << Log();
    EXPECT_EQ(a->status(), 0) << a->Err();
    EXPECT_EQ(b->status(), 0) << b->Err();
    EXPECT_EQ(s->status(), 0) << s->Err();
    auto g = call(ports[0], "HT-A", {"get", "\\down.txt", "got.txt"}, "a2");
    auto sg = call_on(link.term_port(), "HT-S", {"get", "\\down.txt", "serial-got.txt"}, "s2");
    ASSERT_TRUE(PumpFor([&] { return g->Ended() && sg->Ended(); })) << Log();
    EXPECT_EQ(g->status(), 0) << g->Err();
    EXPECT_EQ(sg->status(), 0) << sg->Err();
    EXPECT_EQ(tooltest::ReadFile(root_ / "term" / "got.txt"), "from the PC");
    EXPECT_EQ(tooltest::ReadFile(root_ / "term" / "serial-got.txt"), "from the PC");

    const fs::path recv = root_ / "recv";
    const fs::path a_file = recv / (row.subfolder ? "HT-A/" : "") / "RamDisk" / "big.bin";
    const fs::path b_dir = recv / (row.subfolder ? "HT-B" : "");
    const fs::path s_file = recv / (row.subfolder ? "HT-S/" : "") / "in" / "serial.txt";
    ASSERT_TRUE(PumpFor([&] {
        return fs::exists(a_file) && fs::exists(s_file) && c.StoragePending() == 0;
    })) << Log();
    EXPECT_EQ(tooltest::ReadFile(s_file), "over the serial link");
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

using ListenStopTest = RunsTest;

// Lines of records: deflate works on every piece of them, so a large file keeps the TCP
// terminal busy for seconds (random data would pass as stored blocks in a moment) while the
// serial one, writing its file 64 KiB at a time, gets its first bytes on disk.
std::string RecordLines(size_t n, unsigned seed) {
    std::mt19937 engine(seed);
    auto gen = [&engine] { return static_cast<unsigned>(engine()); };
    std::string s;
    s.reserve(n + 64);
    char line[64];
    while (s.size() < n) {
        std::snprintf(line, sizeof line, "%08u,LOC-%03u,%010u,%u\r\n", gen() % 100000000u,
                      gen() % 200, gen(), gen() % 50);
        s += line;
    }
    s.resize(n);
    return s;
}

// StopListen while a TCP and a slow serial terminal are both putting a file.
TEST_F(ListenStopTest, StopListenMidTransferEndsCleanly) {
    CFileTransManagerBase c;
    Prepare(c);
    const int port = tooltest::FreePort();
    SerialLink link(root_ / "ports", 1);
    ASSERT_TRUE(link.ok());
    link.relay().SetPace(20000);
    c.destinations() = {Tcp(port, HXCOMM_CRADLE_SOCKSV), Serial(link.pc_com())};
    c.StartListen();
    ASSERT_TRUE(PumpFor([&] { return c.CommState() == kCommValueListening; })) << Log();

    const std::string big = RecordLines(96u << 20, 11);
    const std::string slow = tooltest::RandomBytes(400000, 12);
    tooltest::WriteFile(root_ / "term" / "big.bin", big);
    tooltest::WriteFile(root_ / "term" / "slow.bin", slow);
    Terminal tcp({"call", "tcp:127.0.0.1:" + std::to_string(port), "--name", "HT-T", "--timeout",
                  "5", "put", "big.bin", "\\big.bin"},
                 root_ / "term", "tcp");
    Terminal serial({"call", link.term_port(), "--name", "HT-S", "--timeout", "5", "put",
                     "slow.bin", "\\slow.bin"},
                    root_ / "term", "serial");
    const std::vector<CFileTransThread*> workers = c.Workers();
    ASSERT_EQ(workers.size(), 2u);
    ASSERT_TRUE(PumpFor([&] {
        return BytesInFlight(workers[0]->TempReceiveFolder()) > 0 &&
               BytesInFlight(workers[1]->TempReceiveFolder()) > 0;
    })) << Log();
    c.StopListen();
    ASSERT_TRUE(PumpFor([&] { return c.Idle(); })) << Log();
    EXPECT_FALSE(c.StorageRunning());
    ASSERT_TRUE(PumpFor([&] { return tcp.Ended() && serial.Ended(); })) << Log();
    // Threads joined and agents gone; what arrived is whole or absent.
    EXPECT_EQ(tooltest::ProcessTree(::getpid()).size(), 1u);
    for (const char* sub : {"recv", "temp"}) {
        for (const auto& e : fs::recursive_directory_iterator(root_ / sub)) {
            if (!e.is_regular_file()) continue;
            const std::string bytes = tooltest::ReadFile(e.path());
            EXPECT_TRUE(bytes == big || bytes == slow) << e.path() << " " << bytes.size();
        }
    }
    for (const fs::path& left : TempLeftovers()) EXPECT_FALSE(fs::is_empty(left)) << left;
}

INSTANTIATE_TEST_SUITE_P(PoliciesAndTerminalFolder, ListenRunTest,
                         ::testing::Values(ListenRow{0, 0}, ListenRow{1, 1}, ListenRow{2, 0},
                                           ListenRow{0, 1}));

}  // namespace
}  // namespace hxr::transfer::runs_test
