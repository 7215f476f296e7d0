// The discovery packet before a call: the byte-by-byte reader, and PreSniff answering a
// terminal on a pseudo-terminal.
#include "linkengine/transport/sio_discovery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "link_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Packet(uint8_t code, uint8_t kind, uint16_t value = 0x1234) {
    const uint16_t inv = static_cast<uint16_t>(~value);
    return {0x10,
            code,
            kind,
            static_cast<uint8_t>(value & 0xFF),
            static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(inv & 0xFF),
            static_cast<uint8_t>(inv >> 8)};
}

// A kind-69 packet: the value, then 41 words and the complement of their sum.
Bytes VersionPacket(uint8_t code, bool good_check) {
    Bytes p = Packet(code, sio::kDiscoveryVersion);
    uint16_t sum = 0;
    for (uint16_t w = 0; w < sio::kDiscoveryWords; ++w) {
        const uint16_t word = static_cast<uint16_t>(w * 257 + 3);
        sum = static_cast<uint16_t>(sum + word);
        p.push_back(static_cast<uint8_t>(word & 0xFF));
        p.push_back(static_cast<uint8_t>(word >> 8));
    }
    uint16_t check = static_cast<uint16_t>(~sum);
    if (!good_check) check ^= 1;
    p.push_back(static_cast<uint8_t>(check & 0xFF));
    p.push_back(static_cast<uint8_t>(check >> 8));
    return p;
}

Bytes CutShort(Bytes a) {
    a.pop_back();
    return a;
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ReadCase {
    const char* name;
    Bytes input;
    bool found;
    uint8_t code;
    uint8_t kind;
};

TEST(DiscoveryReader, FindsThePacketAndSkipsWhatDoesNotFit) {
    Bytes bad_value = Packet(5, 67);
    bad_value[6] ^= 0x01;
    const ReadCase cases[] = {
        {"enquiry", Packet(5, 67), true, 5, 67},
        {"acknowledgement", Packet(6, 68), true, 6, 68},
        {"refusal", Packet(21, 67), true, 21, 67},
        {"noise first", Join({0x00, 0xFF, 0x05, 0x43}, Packet(5, 67)), true, 5, 67},
        {"wrong codes are skipped while looking for a code",
         Bytes{0x10, 1, 2, 3, 5, 67, 0x34, 0x12, 0xCB, 0xED}, true, 5, 67},
        {"a wrong kind that is 0x10 starts again",
         Join({0x10, 5, 0x10, 6}, {67, 0x34, 0x12, 0xCB, 0xED}), true, 6, 67},
        {"a wrong kind goes back to 0x10", Join({0x10, 5, 70}, Packet(6, 67)), true, 6, 67},
        {"value and complement disagree", bad_value, false, 0, 0},
        {"then a good one", Join(bad_value, Packet(6, 67)), true, 6, 67},
        {"version block", VersionPacket(5, true), true, 5, 69},
        {"version block with a bad check", VersionPacket(5, false), false, 0, 0},
        {"cut short", Bytes{0x10, 5, 67, 0x34, 0x12, 0xCB}, false, 0, 0},
        {"version block cut short", CutShort(VersionPacket(5, true)), false, 0, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        sio::DiscoveryReader r;
        bool done = false;
        for (uint8_t b : c.input) done = r.Feed(b) || done;
        EXPECT_EQ(done, c.found);
        EXPECT_EQ(r.done(), c.found);
        if (c.found) {
            EXPECT_EQ(r.packet().code, c.code);
            EXPECT_EQ(r.packet().kind, c.kind);
        }
    }
}

TEST(DiscoveryReader, AnswerRepeatsKindAndValueAsReceived) {
    sio::DiscoveryReader r;
    for (uint8_t b : Packet(5, 68, 0xBEEF)) r.Feed(b);
    ASSERT_TRUE(r.done());
    const auto answer = sio::DiscoveryAnswer(r.packet());
    EXPECT_EQ(Bytes(answer.begin(), answer.end()),
              (Bytes{0x00, 0x10, 6, 68, 0xEF, 0xBE, 0x10, 0x41}));
}

TEST(DiscoveryReader, ResultOfEachCodeAndKind) {
    struct Case {
        uint8_t code, kind;
        long result;
    };
    for (const Case c : {Case{5, 67, 0}, Case{6, 67, 0}, Case{21, 67, ML_REFUSED},
                         Case{5, 68, ML_REFUSED}, Case{6, 68, ML_REFUSED}, Case{21, 69, ML_REFUSED},
                         Case{5, 69, ML_TIMEOUT}, Case{6, 69, ML_TIMEOUT}}) {
        SCOPED_TRACE(::testing::Message() << int(c.code) << "/" << int(c.kind));
        sio::DiscoveryPacket p;
        p.code = c.code;
        p.kind = c.kind;
        EXPECT_EQ(sio::DiscoveryResult(p), c.result);
    }
}

class PreSniffTest : public sio_test::LinkTest {
  protected:
    // Writes `packet` to the terminal's end again and again while PreSniff runs, then returns
    // PreSniff's result and what came back within a short while.
    long Run(const Bytes& packet, Bytes& answer) {
        std::atomic<bool> stop{false};
        std::thread terminal([&] {
            while (!stop) {
                if (!packet.empty()) (void)::write(pc_pty_.master(), packet.data(), packet.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const long r = pc_.PreSniff();
        stop = true;
        terminal.join();
        answer.clear();
        const auto end = sio_test::Clock::now() + std::chrono::milliseconds(150);
        while (sio_test::Clock::now() < end) {
            uint8_t buf[64];
            const ssize_t n = ::read(pc_pty_.master(), buf, sizeof buf);
            if (n > 0) answer.insert(answer.end(), buf, buf + n);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return r;
    }
    void SetUp() override {
        LinkTest::SetUp();
        relay_.Stop();  // the test plays the terminal on the PC's pty itself
    }
};

TEST_F(PreSniffTest, AnswersEnquiriesAndTellsWhatTheTerminalWants) {
    struct Case {
        const char* name;
        Bytes packet;
        long result;
        bool answered;
    };
    const Case cases[] = {
        {"enquiry to connect", Packet(5, 67, 0x0102), 0, true},
        {"acknowledged connect", Packet(6, 67), 0, false},
        {"refusal", Packet(21, 67), ML_REFUSED, false},
        {"enquiry, discovery only", Packet(5, 68), ML_REFUSED, true},
        {"enquiry with version block", VersionPacket(5, true), ML_TIMEOUT, true},
        {"bad complement", Bytes{0x10, 5, 67, 1, 2, 3, 4}, ML_TIMEOUT, false},
        {"nothing", Bytes{}, ML_TIMEOUT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes answer;
        EXPECT_EQ(Run(c.packet, answer), c.result);
        if (c.answered) {
            ASSERT_EQ(answer.size(), 8u);
            EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 4),
                      (Bytes{0x00, 0x10, 6, c.packet[2]}));
            EXPECT_EQ(Bytes(answer.begin() + 4, answer.end()),
                      Bytes(c.packet.begin() + 3, c.packet.begin() + 7));
        } else {
            EXPECT_TRUE(answer.empty());
        }
        EXPECT_FALSE(pc_.com_port().IsOpen());
        EXPECT_FALSE(pc_.IsConnect());
    }
}

}  // namespace
