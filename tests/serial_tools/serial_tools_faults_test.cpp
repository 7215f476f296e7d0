// hxrlink against hxrterm over a serial line that loses, breaks, repeats and delays frames on a
// seeded schedule: files arrive byte for byte, or the command fails with a link result and leaves
// no file behind; never a silently wrong file.
#include <signal.h>

#include "serial_tools_fixture.h"

namespace serial_tools_test {
namespace {

using tooltest::RandomBytes;

struct FaultCase {
    const char* name;
    const char* protocol;
    uint32_t seed;
    std::vector<Fault> kinds;
    int per_direction;  // faults in each direction over the frames of the transfers
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name << "/" << c.protocol << "/seed" << c.seed;
}

class SerialToolsFaults : public SerialToolsTest,
                          public ::testing::WithParamInterface<FaultCase> {};

bool IsLinkFailure(const std::string& err) {
    return tooltest::OneErrorLine(err, "HXCOMM_NETDOWN (-311)") ||
           tooltest::OneErrorLine(err, "HXCOMM_TIMEOUT (-312)") ||
           tooltest::OneErrorLine(err, "HXCOMM_NOTCONNECT (-317)");
}

// A put and a get, each through both directions of the link: data frames one way, their
// acknowledgements the other. Lost frames are recovered inside the link; only where the peer
// had already closed (the acknowledgement of the last request lost) can a command fail, and
// then as a link failure, with the file absent or whole. The command is then run once more.
TEST_P(SerialToolsFaults, FilesSurviveSeededFaults) {
    const FaultCase& c = GetParam();
    // The two commands take 80 ... 110 frames each way (2 KiB packets).
    for (int d = 0; d < 2; ++d) {
        relay_.SetPlan(d, FaultPlan::Seeded(c.seed * 2 + static_cast<uint32_t>(d), 3, 75,
                                            c.per_direction, c.kinds));
    }
    Serve();
    const std::string random = RandomBytes(100 * 1024 + 11, c.seed);
    const std::string text = TextLike(60 * 1024, c.seed);
    WriteFile(dir_ / "work" / "random.bin", random);
    WriteFile(root_ / "text.txt", text);
    struct Transfer {
        std::vector<std::string> words;
        fs::path destination;
        const std::string& data;
    };
    const Transfer transfers[] = {
        {{"put", "random.bin", "\\random.bin"}, root_ / "random.bin", random},
        {{"get", "\\text.txt", "text.txt"}, dir_ / "work" / "text.txt", text},
    };
    int failures = 0;
    for (const Transfer& t : transfers) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Finished f = Link(t.words, c.protocol);
            if (fs::exists(t.destination)) {
                EXPECT_TRUE(ReadFile(t.destination) == t.data) << t.words[0];
            }
            if (f.status == 0) {
                EXPECT_TRUE(fs::exists(t.destination)) << t.words[0];
                break;
            }
            ++failures;
            EXPECT_TRUE(IsLinkFailure(f.err)) << t.words[0] << ": " << f.err;
            EXPECT_EQ(attempt, 0) << t.words[0] << " failed again: " << f.err;
        }
    }
    EXPECT_LE(failures, 1);
    EXPECT_EQ(relay_.faults(0) + relay_.faults(1), 2 * c.per_direction)
        << "the schedule must fall on the transfers";
}

// A lost or broken frame costs its sender about a second (ten empty turns before it asks), so
// the schedules stay short.
const FaultCase kFaultCases[] = {
    {"drop", "512", 1, {Fault::kDropFrame}, 2},
    {"corrupt", "256", 4, {Fault::kCorruptByte, Fault::kDropByte, Fault::kDoubleByte}, 2},
    {"duplicate_delay", "512", 5, {Fault::kDuplicateFrame, Fault::kDelayFrame}, 6},
    {"duplicate_delay", "256", 6, {Fault::kDuplicateFrame, Fault::kDelayFrame}, 6},
    {"mixed", "512", 7, {Fault::kDropFrame, Fault::kCorruptByte, Fault::kDuplicateFrame}, 2},
    {"mixed", "256", 8, {Fault::kDropByte, Fault::kDelayFrame, Fault::kDoubleByte}, 2},
};

INSTANTIATE_TEST_SUITE_P(Schedule, SerialToolsFaults, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& p) {
                             return std::string(p.param.name) + "_" + p.param.protocol;
                         });

// A line so bad that transfers may fail: each one ends intact, or fails as a link failure with
// no file where it was going. The simulator serves one session each time, so a call that never
// reached it still ends it (its own wait for a call runs out).
TEST_F(SerialToolsTest, HeavyCorruptionNeverGivesAWrongFile) {
    for (int d = 0; d < 2; ++d) {
        FaultPlan plan;
        plan.seed = 40 + static_cast<uint32_t>(d);
        plan.frame_corruption = 0.12;
        relay_.SetPlan(d, plan);
    }
    const std::string data = RandomBytes(16 * 1024, 41);
    WriteFile(dir_ / "work" / "up.bin", data);
    WriteFile(root_ / "down.bin", data);
    struct Case {
        const char* protocol;
        std::vector<std::string> words;
        fs::path destination;
    };
    const std::vector<Case> cases = {
        {"512", {"put", "up.bin", "\\up.bin"}, root_ / "up.bin"},
        {"256", {"get", "\\down.bin", "down.bin"}, dir_ / "work" / "down.bin"},
    };
    for (const Case& c : cases) {
        Serve("com:2", {"--once", "--timeout", "3"});
        std::vector<std::string> args{"--timeout", "3", "--protocol", c.protocol, "com:1"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const Finished f = RunTool("hxrlink", args, dir_ / "work");
        serve_->Wait(std::chrono::seconds(30));
        if (f.status == 0) {
            EXPECT_TRUE(ReadFile(c.destination) == data) << c.words[0];
        } else {
            EXPECT_TRUE(IsLinkFailure(f.err)) << f.err;
            EXPECT_FALSE(fs::exists(c.destination)) << c.words[0];
        }
        // Nothing else is left beside it: no temporary file either.
        size_t files = 0;
        for (const auto& e : fs::directory_iterator(c.destination.parent_path())) {
            files += e.path().extension() != ".txt" && e.path().extension() != ".err" &&
                     e.path().extension() != ".out";
        }
        EXPECT_EQ(files, 1u + (f.status == 0 ? 1u : 0u)) << c.words[0];
        serve_.reset();
    }
    EXPECT_GT(relay_.faults(0) + relay_.faults(1), 0);
}

// The line goes dead in the middle of a file, either way: the PC's command fails as a link
// failure, and neither side leaves a partial file.
TEST_F(SerialToolsTest, LineCutMidTransferLeavesNoPartialFile) {
    relay_.SetPace(40000);  // slow enough to cut in the middle
    const std::string data = RandomBytes(400 * 1024, 5);
    WriteFile(dir_ / "work" / "big.bin", data);
    WriteFile(root_ / "big.bin", data);
    fs::create_directories(root_ / "in");
    fs::create_directories(dir_ / "work" / "down");
    struct Case {
        std::vector<std::string> words;
        int direction;     // the relay direction that carries the file
        fs::path watched;  // the receiver's folder
    };
    const std::vector<Case> cases = {
        {{"put", "big.bin", "\\in\\big.bin"}, 0, root_ / "in"},
        {{"get", "\\big.bin", "down/big.bin"}, 1, dir_ / "work" / "down"},
    };
    for (const Case& c : cases) {
        relay_.SetCut(false);
        Serve("com:2", {"--timeout", "2"});
        std::vector<std::string> args{"--timeout", "2", "com:1"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        const long long before = relay_.bytes(c.direction);
        ToolProcess link("hxrlink", args, dir_ / "work", "link");
        // A quarter of the file on its way: cut there.
        const auto limit = sio_test::Clock::now() + std::chrono::seconds(15);
        while (relay_.bytes(c.direction) - before < static_cast<long long>(data.size() / 4) &&
               sio_test::Clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(relay_.bytes(c.direction) - before, static_cast<long long>(data.size() / 4))
            << c.words[0];
        relay_.SetCut(true);
        const Finished f = link.Wait(std::chrono::seconds(20));
        EXPECT_EQ(f.status, 1) << c.words[0];
        EXPECT_TRUE(IsLinkFailure(f.err)) << c.words[0] << ": " << f.err;
        // The terminal's session ends too once its own waits run out.
        const auto end = sio_test::Clock::now() + std::chrono::seconds(15);
        while (Count(serve_->Err(), "ended:") == 0 && sio_test::Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(Count(serve_->Err(), "ended:"), 1u) << serve_->Err();
        EXPECT_TRUE(fs::is_empty(c.watched)) << c.words[0];
        serve_->Signal(SIGTERM);
        serve_->Wait();
        serve_.reset();
    }
}

}  // namespace
}  // namespace serial_tools_test
