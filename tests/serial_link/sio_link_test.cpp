// The serial link end to end on pseudo-terminals: a PC side (a USB unit, COM1) and a terminal
// side (a COM port, COM2) joined by a relay that can damage what passes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>

#include "link_fixture.h"

namespace {

using namespace sio_test;

// The first seven sizes are fixed edges around 1, 256 and 2048 bytes, and the rest are drawn from
// 1 to 2048. The same seed gives the same list, and both sides index one list by packet number, so
// the receiver knows the length to expect.
std::vector<size_t> PacketSizes(uint32_t seed, size_t count) {
    std::vector<size_t> sizes = {1, 2048, 2, 2047, 255, 256, 1024};
    std::mt19937 rng(seed);
    while (sizes.size() < count) sizes.push_back(1 + rng() % 2048);
    // Cuts the list when fewer than seven sizes are asked for. For a larger count the loop has
    // already stopped at exactly that many.
    sizes.resize(count);
    return sizes;
}

// Even packet numbers go from the PC to the terminal and odd ones come back. In round 3 the PC
// sends packet 6 and receives packet 7, while the terminal's loop does the mirror image, so the
// two loops have to keep the same order.
TEST_F(LinkTest, PacketsOfEverySizeCrossBothWaysByteForByte) {
    constexpr int kRounds = 40;
    const std::vector<size_t> sizes = PacketSizes(7, 2 * kRounds);
    std::future<void> t;
    Open(t, [&](ML_Sio& term) {
        for (int i = 0; i < kRounds; ++i) {
            RecvOk(term, MakePacket(2 * i, sizes[2 * i]));
            SendOk(term, MakePacket(2 * i + 1, sizes[2 * i + 1]));
        }
        char b[16];
        EXPECT_EQ(term.Recv(b, sizeof b, 3), ML_LINKDOWN);  // the PC closes the link
        EXPECT_STREQ(term.GetInternalError(), "status is 4");
    });
    // Sequence numbers wrap from 15 to 1. A round uses about four of them, one for each data frame
    // and one for each handover of the turn, so 40 rounds give roughly ten wraps. A step of four
    // is too short to jump over a whole cycle, so a smaller number than last time means one wrap.
    int wraps = 0;
    uint8_t last = pc_.link_state().sequence();
    for (int i = 0; i < kRounds; ++i) {
        SendOk(pc_, MakePacket(2 * i, sizes[2 * i]));
        RecvOk(pc_, MakePacket(2 * i + 1, sizes[2 * i + 1]));
        const uint8_t seq = pc_.link_state().sequence();
        if (seq < last) ++wraps;
        last = seq;
    }
    EXPECT_GE(wraps, 5);  // the numbers ran through 15 → 1 many times
    EXPECT_EQ(pc_.Disconnect(1), 0);
    // Waits for the terminal's side to finish before its state is looked at. An exception thrown
    // over there would surface here too.
    t.get();
    EXPECT_FALSE(pc_.IsConnect());
    EXPECT_FALSE(term_.IsConnect());
}

// Three packets go one way and two come back, so a side sends several frames while it holds the
// turn. Both sides work out number and size by the same formula: in round 2 the PC sends 200 to
// 202 with 300 to 302 bytes, and the terminal sends 250 and 251 with 700 and 701.
TEST_F(LinkTest, RunsOfPacketsTakeTurnsAndTheTerminalCanClose) {
    std::future<void> t;
    Open(t, [&](ML_Sio& term) {
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 3; ++i) RecvOk(term, MakePacket(100 * round + i, 300 + i));
            for (int i = 0; i < 2; ++i) SendOk(term, MakePacket(100 * round + 50 + i, 700 + i));
        }
        // The terminal can't close the link by itself: it sends a request and the PC does the
        // closing. The PC therefore has to be inside a call that handles frames, which is the Recv
        // after its loop.
        EXPECT_EQ(term.Disconnect(3), 0);
    });
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 3; ++i) SendOk(pc_, MakePacket(100 * round + i, 300 + i));
        for (int i = 0; i < 2; ++i) RecvOk(pc_, MakePacket(100 * round + 50 + i, 700 + i));
    }
    char b[16];
    EXPECT_EQ(pc_.Recv(b, sizeof b, 3), ML_LINKDOWN);
    EXPECT_STREQ(pc_.GetInternalError(), "RD request recv");
    t.get();
    EXPECT_FALSE(pc_.IsConnect());
    EXPECT_FALSE(term_.IsConnect());

    // Both ends can open a new link at once; nothing of the old one is left.
    Open(t, [&](ML_Sio& term) {
        // Checked before the first packet of the new link, so anything counted here could only
        // come from the old one.
        EXPECT_EQ(term.HasRecvData(), 0);
        RecvOk(term, MakePacket(9, 9));
        EXPECT_EQ(term.Disconnect(3), 0);
    });
    EXPECT_EQ(pc_.HasRecvData(), 0);
    SendOk(pc_, MakePacket(9, 9));
    EXPECT_EQ(pc_.Recv(b, sizeof b, 3), ML_LINKDOWN);
    t.get();
}

// The seed drives both the fault plan and the packet sizes, so a failing case can be repeated
// exactly. per_direction is the number of faults planned for each direction, and the test checks
// at the end that this many took place.
struct FaultCase {
    const char* name;
    uint32_t seed;
    std::vector<Fault> kinds;
    int per_direction;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkFaultTest : public LinkTest, public ::testing::WithParamInterface<FaultCase> {};

// Every fault of the plan lands in the middle of the exchange; the link's enquiries and
// retransmissions must carry every packet through unchanged.
TEST_P(LinkFaultTest, PacketsSurviveTheFaultsUnchanged) {
    const FaultCase& c = GetParam();
    constexpr int kRounds = 14;
    // The plans are set before the link opens. Adding the direction to the seed gives each way its
    // own plan: for seed 11 these are 11 and 12.
    for (int d = 0; d < 2; ++d) {
        relay_.SetPlan(d, FaultPlan::Seeded(c.seed + d, 2, 36, c.per_direction, c.kinds));
    }
    const std::vector<size_t> sizes = PacketSizes(c.seed, 2 * kRounds);
    std::future<void> t;
    Open(t, [&](ML_Sio& term) {
        for (int i = 0; i < kRounds; ++i) {
            // Six seconds per call leave room for the enquiries and repeats that a fault costs.
            RecvOk(term, MakePacket(2 * i, sizes[2 * i]), 6);
            SendOk(term, MakePacket(2 * i + 1, sizes[2 * i + 1]), 6);
        }
        char b[16];
        EXPECT_EQ(term.Recv(b, sizeof b, 6), ML_LINKDOWN);
    });
    for (int i = 0; i < kRounds; ++i) {
        SendOk(pc_, MakePacket(2 * i, sizes[2 * i]), 6);
        RecvOk(pc_, MakePacket(2 * i + 1, sizes[2 * i + 1]), 6);
    }
    EXPECT_EQ(pc_.Disconnect(1), 0);
    t.get();
    // The counts must match exactly. If a planned fault never met a frame, the exchange would have
    // passed without the damage it is meant to survive.
    EXPECT_EQ(relay_.faults(0), c.per_direction);
    EXPECT_EQ(relay_.faults(1), c.per_direction);
}

// The last argument turns the case name into the test's suffix, so names must be unique and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Seeded, LinkFaultTest,
    ::testing::Values(
        FaultCase{"lost_frames", 11, {Fault::kDropFrame}, 2},
        FaultCase{
            "damaged_bytes", 23, {Fault::kCorruptByte, Fault::kDropByte, Fault::kDoubleByte}, 2},
        FaultCase{"duplicated_and_late", 37, {Fault::kDuplicateFrame, Fault::kDelayFrame}, 4},
        FaultCase{
            "mixed",
            41,
            {Fault::kDropFrame, Fault::kCorruptByte, Fault::kDuplicateFrame, Fault::kDelayFrame},
            3}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

// A packet that says what it should be: its number in the first four bytes.
Packet NumberedPacket(uint32_t id, size_t size) {
    Packet p = MakePacket(id, size);
    // The number overwrites the first four bytes, so size must be at least 4. Exchange adds 4 to
    // its random length, and IsIntact turns shorter data away before it gets here.
    std::memcpy(p.data(), &id, sizeof id);
    return p;
}
// Rebuilds the packet from the number and length that arrived and compares all bytes, so the
// receiver needn't know which packets were lost before. For 50 bytes that start with 1000003, the
// comparison is with NumberedPacket(1000003, 50).
bool IsIntact(const char* data, long n) {
    if (n < 4) return false;
    uint32_t id;
    std::memcpy(&id, data, sizeof id);
    return Packet(data, data + n) == NumberedPacket(id, static_cast<size_t>(n));
}
// ML_CANCELED and ML_FAILURE are left out on purpose: nobody cancels in this test and the
// arguments are valid, so either of them would be an error.
bool IsCleanFailure(long r) {
    return r == ML_TIMEOUT || r == ML_LINKDOWN || r == ML_REFUSED;
}

// Either side takes turns until something fails; whatever arrives must be exactly what was sent,
// and every failure must be one of the link's codes.
void Exchange(ML_Sio& side, uint32_t base, bool sends_first, int rounds, int& delivered) {
    std::mt19937 rng(base);
    char buf[4096];
    for (int i = 0; i < 2 * rounds; ++i) {
        // Makes the two sides mirror each other. With sends_first true a side sends on steps 0, 2,
        // 4, and with false on 1, 3, 5, so at each step one sends while the other receives.
        const bool sending = (i % 2 == 0) == sends_first;
        long r;
        if (sending) {
            const Packet p = NumberedPacket(base + i, 4 + rng() % 200);
            r = side.Send(p.data(), static_cast<long>(p.size()), 1);
        } else {
            r = side.Recv(buf, sizeof buf, 1);
            if (r > 0) {
                EXPECT_TRUE(IsIntact(buf, r)) << "a damaged packet was delivered";
                ++delivered;
            }
        }
        // The first failure ends this side's part. After it the two sides may no longer agree on
        // the step they are in, so going on would prove nothing.
        if (r < 0) {
            EXPECT_TRUE(IsCleanFailure(r)) << r;
            return;
        }
    }
}

// The damage starts with the opening frames, so the link may not come up at all, and that is
// allowed. The test fails on a wrong packet, on an unexpected code, or if the relay damaged
// nothing.
TEST_F(LinkTest, HeavyDamageNeverDeliversAWrongPacket) {
    for (int d = 0; d < 2; ++d) {
        FaultPlan plan;
        plan.seed = 99 + d;
        plan.byte_corruption = 0.004;
        relay_.SetPlan(d, plan);
    }
    int term_delivered = 0, pc_delivered = 0;
    std::future<void> t = Terminal([&](ML_Sio& term) {
        if (term.Sniff(3) != 0) return;
        // The base keeps the numbers of the two sides apart: the PC sends 0 to 10 and the terminal
        // 1000001 to 1000011.
        Exchange(term, 1000000, false, 6, term_delivered);
        // A failed exchange may have closed the link already, and Disconnect on a closed link
        // returns ML_NOTCONNECT.
        if (term.IsConnect()) term.Disconnect(1);
    });
    AwaitSniffing();
    if (pc_.Connect(3) == 0) {
        Exchange(pc_, 0, true, 6, pc_delivered);
        if (pc_.IsConnect()) pc_.Disconnect(1);
    }
    t.get();
    EXPECT_GT(relay_.faults(0) + relay_.faults(1), 0);
}

TEST_F(LinkTest, CancelFromAnotherThreadEndsAReceiveAndTheLinkGoesOn) {
    // Holds the terminal's packet back until the cancelled receive has been checked. Otherwise the
    // packet could arrive first and the receive would succeed.
    std::promise<void> go;
    std::future<void> t;
    Open(t, [&](ML_Sio& term) {
        go.get_future().wait();
        SendOk(term, MakePacket(1, 100));
        char b[16];
        EXPECT_EQ(term.Recv(b, sizeof b, 3), ML_LINKDOWN);
    });
    // The pause lets Recv start waiting before the cancel comes. Its limit of 10 seconds is far
    // longer, so the result can't be a timeout.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pc_.Cancel();
    });
    char buf[64];
    EXPECT_EQ(pc_.Recv(buf, sizeof buf, 10), ML_CANCELED);
    EXPECT_STREQ(pc_.GetInternalError(), "request is canceled");
    canceller.join();
    EXPECT_TRUE(pc_.IsConnect());
    go.set_value();
    RecvOk(pc_, MakePacket(1, 100));
    EXPECT_EQ(pc_.Disconnect(1), 0);
    t.get();
}

TEST_F(LinkTest, CancelledConnectReleasesThePort) {
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pc_.Cancel();
    });
    EXPECT_EQ(pc_.Connect(10), ML_CANCELED);
    canceller.join();
    EXPECT_STREQ(pc_.GetInternalError(), "request is canceled");
    EXPECT_FALSE(pc_.com_port().IsOpen());
    // Opening the port through another object shows that it was really released, since a port
    // still held is reported as ML_INUSE.
    ComPort other;
    EXPECT_EQ(other.Open(kPcCom, 115200), 0);
}

TEST_F(LinkTest, NobodyAtTheOtherEndTimesOut) {
    EXPECT_EQ(pc_.Connect(1), ML_TIMEOUT);
    EXPECT_FALSE(pc_.com_port().IsOpen());
    EXPECT_EQ(term_.Sniff(1), ML_TIMEOUT);
    EXPECT_FALSE(term_.com_port().IsOpen());
}

TEST_F(LinkTest, SilentTerminalEndsTheLink) {
    struct Case {
        const char* name;
        bool send;
        const char* error;
    };
    for (const Case& c : {Case{"receive", false, "seq error(2, 2)"},
                          Case{"send", true, "watch_dog_timer is timeout"}}) {
        SCOPED_TRACE(c.name);
        // Keeps the terminal from closing the link while the PC's call runs. It must be set before
        // t.get(), which would otherwise wait forever.
        std::promise<void> done;
        std::future<void> t;
        Open(t, [&](ML_Sio& term) {
            done.get_future().wait();  // connected, but never answers
            term.Disconnect(0);
        });
        char buf[64] = {};
        EXPECT_EQ(c.send ? pc_.Send(buf, 10, 1) : pc_.Recv(buf, sizeof buf, 1), ML_LINKDOWN);
        EXPECT_STREQ(pc_.GetInternalError(), c.error);
        EXPECT_FALSE(pc_.IsConnect());
        EXPECT_FALSE(pc_.com_port().IsOpen());
        done.set_value();
        t.get();
    }
}

TEST_F(LinkTest, MissingAndBusyPortsAreReported) {
    ML_Sio missing(9, HXCOMM_CRADLE_COM);
    EXPECT_EQ(missing.Connect(1), ML_NOTFOUND);
    EXPECT_EQ(missing.Sniff(1), ML_NOTFOUND);
    EXPECT_EQ(missing.PreSniff(), ML_NOTFOUND);
    // The holder lives to the end of the test, so the port stays occupied while pc_ tries to
    // connect.
    ComPort holder;
    ASSERT_EQ(holder.Open(kPcCom, 115200), 0);
    EXPECT_EQ(pc_.Connect(1), ML_INUSE);
    EXPECT_FALSE(pc_.IsConnect());
}

TEST_F(LinkTest, PulledUnitEndsTheTransferWithVcomDown) {
    struct Case {
        const char* name;
        bool pc_sends;
    };
    for (const Case& c : {Case{"PC receiving", false}, Case{"PC sending", true}}) {
        SCOPED_TRACE(c.name);
        std::future<void> t;
        Open(t, [&](ML_Sio& term) {
            char buf[4096];
            for (int i = 0; i < 1000; ++i) {
                const Packet p = MakePacket(i, 1500);
                const long r = c.pc_sends ? term.Recv(buf, sizeof buf, 1)
                                          : term.Send(p.data(), static_cast<long>(p.size()), 1);
                if (r < 0) {
                    EXPECT_TRUE(r == ML_LINKDOWN || r == ML_TIMEOUT) << r;
                    break;
                }
            }
            if (term.IsConnect()) term.Disconnect(0);
        });
        long r = 0;
        char buf[4096];
        // Five packets must pass first, which shows that the link worked. After the unit is
        // pulled, the loop runs on until a call fails, so the failure need not come in the very
        // call that follows.
        for (int i = 0; i < 1000 && r >= 0; ++i) {
            if (i == 5) RemoveUnit();
            const Packet p = MakePacket(i, 1500);
            r = c.pc_sends ? pc_.Send(p.data(), static_cast<long>(p.size()), 3)
                           : pc_.Recv(buf, sizeof buf, 3);
            if (i < 5) {
                ASSERT_GT(r, 0) << pc_.GetInternalError();
            }
        }
        EXPECT_EQ(r, ML_LINKDOWN);
        EXPECT_STREQ(pc_.GetInternalError(), "vcom down");
        EXPECT_FALSE(pc_.com_port().IsOpen());
        t.get();
        RestoreUnit();
    }
}

TEST_F(LinkTest, TheUnitIsWatchedForAUsbUnitAndForAComPortThatIsOne) {
    struct Case {
        const char* name;
        int kind;
        bool unit_at_start;
        // The expected result of Connect. A USB unit is watched even when it is missing, which
        // ends the attempt, whereas a COM port is watched just when a unit is behind it at the
        // start.
        long connect;
        bool watched;
    };
    const Case cases[] = {
        {"USB unit", HXCOMM_CRADLE_USB, true, 0, true},
        {"USB unit missing", HXCOMM_CRADLE_USB, false, ML_LINKDOWN, true},
        {"COM port of a unit", HXCOMM_CRADLE_COM, true, 0, true},
        {"COM port, plain line", HXCOMM_CRADLE_COM, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.unit_at_start) RemoveUnit();
        ML_Sio pc(kPcCom, c.kind);
        std::future<void> t = Terminal([&](ML_Sio& term) {
            if (term.Sniff(2) != 0) return;
            // Without its unit the PC stops after its first SNRM, which was answered.
            char buf[64];
            // The 4 is the length of the packet the PC sends once connected.
            EXPECT_EQ(term.Recv(buf, sizeof buf, 1), c.connect == 0 ? 4 : ML_LINKDOWN);
            if (term.IsConnect()) term.Disconnect(3);
        });
        AwaitSniffing();
        EXPECT_EQ(pc.Connect(2), c.connect);
        EXPECT_EQ(pc.watching_unit(), c.watched);
        if (c.connect == 0) {
            SendOk(pc, MakePacket(1, 4));
            char buf[16];
            EXPECT_EQ(pc.Recv(buf, sizeof buf, 3), ML_LINKDOWN);
        } else {
            EXPECT_STREQ(pc.GetInternalError(), "vcom down");
        }
        t.get();
        RestoreUnit();
    }
}

TEST_F(LinkTest, TerminalAsksForAnotherSpeedAndBothSidesSwitch) {
    std::future<void> t;
    Open(t, [&](ML_Sio& term) {
        RecvOk(term, MakePacket(1, 50));
        SendOk(term, MakePacket(2, 60));  // the terminal now holds the turn
        EXPECT_EQ(term.link_state().RequestBaudChange(1, 3), 0);
        EXPECT_EQ(term.com_port().baud_code(), 1);
        // The lower speed also cuts the largest send to 256 bytes, so the 200-byte packets that
        // follow still fit.
        EXPECT_EQ(term.GetMaxSendSize(), 256);
        SendOk(term, MakePacket(3, 200));
        RecvOk(term, MakePacket(4, 200));
        char b[16];
        EXPECT_EQ(term.Recv(b, sizeof b, 3), ML_LINKDOWN);
    });
    SendOk(pc_, MakePacket(1, 50));
    RecvOk(pc_, MakePacket(2, 60));
    RecvOk(pc_, MakePacket(3, 200));  // the request is answered while this waits
    EXPECT_EQ(pc_.com_port().baud_code(), 1);
    EXPECT_EQ(pc_.com_port().LineSpeed(), 9600u);
    EXPECT_EQ(pc_.GetMaxSendSize(), 256);
    EXPECT_EQ(pc_.GetExpectedBaudRate(), 5);
    SendOk(pc_, MakePacket(4, 200));
    EXPECT_EQ(pc_.Disconnect(1), 0);
    t.get();
}

TEST_F(LinkTest, IdleSideAnswersEnquiriesThroughRotate) {
    std::future<void> t;
    std::atomic<bool> done{false};
    Open(t, [&](ML_Sio& term) {
        RecvOk(term, MakePacket(1, 80));
        done = true;
    });
    // The terminal's RR is lost; the PC's enquiry needs an answer from the idle terminal.
    FaultPlan plan;
    plan.by_frame[1] = Fault::kDropFrame;  // frame 0 was the UA
    // Set while the PC has sent no data yet, so the RR it is to drop can't have passed already.
    relay_.SetPlan(1, plan);
    std::atomic<bool> sent{false};
    std::thread idle([&] {
        // The terminal's own part must be over before this thread drives the same object. From
        // then on Rotate is what handles frames there, so the PC's enquiry gets its answer.
        t.wait();
        for (int i = 0; i < 50 && !sent; ++i) term_.Rotate();
    });
    SendOk(pc_, MakePacket(1, 80));
    sent = true;
    idle.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(relay_.faults(1), 1);
}

}  // namespace
