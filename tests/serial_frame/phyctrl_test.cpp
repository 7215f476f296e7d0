#include "linkengine/transport/phyctrl.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "linkengine/transport/frame_receiver.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An in-memory port: `reads` are what each Read returns, one entry per read; writes are kept.
class MemoryPort final : public PhyPort {
  public:
    void PutByte(uint8_t b) override {
        writing = true;
        pending.push_back(b);
    }
    bool Flush() override {
        writes.push_back(pending);
        pending.clear();
        writing = false;
        return write_ok;
    }
    int InputPoll() override {
        if (closed) return -1;
        if (writing) return -2;
        return reads.empty() ? -3 : 0;
    }
    long Read(uint8_t* buf, size_t n) override {
        if (reads.empty()) return 0;
        Bytes& r = reads.front();
        const size_t k = std::min(n, r.size());
        std::copy_n(r.begin(), k, buf);
        r.erase(r.begin(), r.begin() + static_cast<long>(k));
        if (r.empty()) reads.pop_front();
        return static_cast<long>(k);
    }
    void SetSpeed(int code) override { speeds.push_back(code); }
    void Close() override { closed = true; }

    std::deque<Bytes> reads;
    std::vector<Bytes> writes;
    std::vector<int> speeds;
    Bytes pending;
    bool writing = false;
    bool closed = false;
    bool write_ok = true;
};

struct Seen {
    int index;
    int error;
    Bytes frame;
};

class PhyctrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        codec = std::make_unique<phyctrl>();
        Open(5);
    }
    void Open(int code) {
        codec->Open(
            port,
            [this](int index, int error, long length, const uint8_t* data) {
                seen.push_back({index, error, Bytes(data, data + length)});
            },
            code);
    }
    static Bytes Wire(const Bytes& link) { return frame::EncodeFrame(link, 5); }
    static Bytes Cat(std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }

    MemoryPort port;
    std::unique_ptr<phyctrl> codec;
    std::vector<Seen> seen;
};

const Bytes kData1 = {0x02, 0x01, 0x00, 0x01, 0x7D};  // I0 n=1 with one byte
const Bytes kData2 = {0x02, 0x02, 0x00, 0x01, 0xC0};  // I0 n=2
const Bytes kData3 = {0x02, 0x03, 0x00, 0x01, 0xC1};  // I0 n=3
const Bytes kData4 = {0x02, 0x04, 0x00, 0x01, 0x00};  // I0 n=4
const Bytes kRr = {0x02, 0xB1};                       // RR 1: a control frame

TEST_F(PhyctrlTest, OpenSetsTheBaudCodeAndSendsWithFiveExtraFlags) {
    EXPECT_EQ(port.speeds, std::vector<int>{5});
    EXPECT_EQ(codec->extra_flags(), phyctrl::kExtraFlagsOpen);
    const Bytes ua = {0x01, 0x37};
    ASSERT_EQ(codec->Send(ua), 0);
    ASSERT_EQ(port.writes.size(), 1u);
    const Bytes expected = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0x01, 0x37, 0xA3, 0x53, 0xC1};
    EXPECT_EQ(port.writes[0], expected);
    EXPECT_FALSE(codec->sending());
}

TEST_F(PhyctrlTest, SendFailsOnFailedWriteEmptyOrOverlongFrame) {
    EXPECT_EQ(codec->Send(Bytes{}), -1);
    EXPECT_EQ(codec->Send(Bytes(frame::kMaxFrameBytes + 1, 0)), -1);
    port.write_ok = false;
    EXPECT_EQ(codec->Send(Bytes{0x01, 0x37}), -1);
}

TEST_F(PhyctrlTest, TurnHandsFramesInArrivalOrderWithoutCheckBytes) {
    port.reads.push_back(Cat({Wire(kData1), Wire(kData2)}));
    EXPECT_EQ(codec->ReceiveTurn(), 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, kData1);
    EXPECT_EQ(seen[1].frame, kData2);
    EXPECT_EQ(seen[0].index, 1);
    EXPECT_EQ(seen[1].index, 2);
    EXPECT_EQ(seen[0].error, 0);
}

TEST_F(PhyctrlTest, BadCheckIsHandedWithItsErrorAndTheNextFrameStillArrives) {
    Bytes bad = Wire(kData1);
    bad[bad.size() - 2] ^= 0x01;  // a check byte (not a flag byte after the change)
    port.reads.push_back(Cat({bad, Wire(kData2)}));
    codec->ReceiveTurn();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].error, frame::kFrameBadCheck);
    EXPECT_EQ(seen[1].error, frame::kFrameOk);
    EXPECT_EQ(seen[1].frame, kData2);
}

TEST_F(PhyctrlTest, FrameCutBetweenReadsAndTurnsIsJoined) {
    const Bytes w = Wire(kData1);
    port.reads.push_back(Bytes(w.begin(), w.begin() + 8));
    EXPECT_EQ(codec->ReceiveTurn(), 0);  // runs its whole 100 ms without a frame
    port.reads.push_back(Bytes(w.begin() + 8, w.end()));
    EXPECT_EQ(codec->ReceiveTurn(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].frame, kData1);
}

TEST_F(PhyctrlTest, EndFlagOutsideAFrameDropsTheRestOfThatReadOnly) {
    port.reads.push_back(Cat({Bytes{0x00, 0xC1}, Wire(kData1)}));
    port.reads.push_back(Wire(kData2));
    codec->ReceiveTurn();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].frame, kData2);
}

TEST_F(PhyctrlTest, ControlFrameEndsTheTurnAndLaterFramesOfTheReadWait) {
    port.reads.push_back(Cat({Wire(kRr), Wire(kData1)}));
    EXPECT_EQ(codec->ReceiveTurn(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].frame, kRr);
    EXPECT_EQ(codec->ReceiveTurn(), 1);  // kept, not lost
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].frame, kData1);
}

TEST_F(PhyctrlTest, ThreeFramesFillTheBufferAndTheFourthWaitsForTheNextTurn) {
    port.reads.push_back(Cat({Wire(kData1), Wire(kData2), Wire(kData3), Wire(kData4)}));
    EXPECT_EQ(codec->ReceiveTurn(), 3);
    EXPECT_EQ(codec->ReceiveTurn(), 1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].frame, kData4);
}

TEST_F(PhyctrlTest, AtBaudCodeEightFourCheckBytesAreLeftOut) {
    Open(8);
    port.reads.push_back(Wire(kData1));
    codec->ReceiveTurn();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].frame, Bytes(kData1.begin(), kData1.end() - 2));
}

TEST_F(PhyctrlTest, ClosedCodecSendsNothingAndForgetsAHalfFrame) {
    const Bytes w = Wire(kData1);
    port.reads.push_back(Bytes(w.begin(), w.begin() + 8));
    codec->ReceiveTurn();
    codec->Close();
    EXPECT_TRUE(port.closed);
    EXPECT_EQ(codec->Send(kRr), -1);
    EXPECT_TRUE(port.writes.empty());
    EXPECT_EQ(codec->ReceiveTurn(), -1);
    // Opened again, the tail of the old frame is noise (its end flag drops the rest of that
    // read) and the next frame decodes.
    port.closed = false;
    Open(5);
    port.reads.push_back(Bytes(w.begin() + 8, w.end()));
    port.reads.push_back(Wire(kData2));
    codec->ReceiveTurn();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].frame, kData2);
}

TEST_F(PhyctrlTest, UnopenedBlockRefusesEverything) {
    phyctrl fresh;
    EXPECT_FALSE(fresh.is_open());
    EXPECT_EQ(fresh.Send(kRr), -1);
    EXPECT_EQ(fresh.ReceiveTurn(), -1);
}

// The receiver alone: entries, release and reuse of the buffer.
TEST(FrameReceiver, BufferIsReusedOnlyOnceEveryEntryIsReleased) {
    std::vector<uint8_t> buf(frame::kReceiveBufferBytes);
    frame::FrameReceiver r(buf);
    const Bytes wire = frame::EncodeFrame(kRr, 0);
    EXPECT_EQ(r.Feed(wire).consumed, wire.size());
    EXPECT_TRUE(r.full());
    EXPECT_EQ(r.Feed(wire).consumed, 0u);  // full: nothing taken
    const int index = r.TakeNext();
    ASSERT_EQ(index, 1);
    EXPECT_EQ(r.TakeNext(), 0);
    const frame::FrameEntry* e = r.Entry(index);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->data, buf.data());
    r.Release(index);
    EXPECT_FALSE(r.full());
    EXPECT_EQ(r.Feed(wire).consumed, wire.size());
    EXPECT_EQ(r.TakeNext(), 2);  // the ring moves on
    EXPECT_EQ(r.Entry(2)->data, buf.data());
    EXPECT_EQ(r.Entry(0), nullptr);
    EXPECT_EQ(r.Entry(15), nullptr);
}

TEST(FrameReceiver, TurnStartingOnAFullBufferWithEntriesHeldDropsThem) {
    std::vector<uint8_t> buf(frame::kReceiveBufferBytes);
    frame::FrameReceiver r(buf);
    const Bytes wire = Bytes(frame::EncodeFrame(kData1, 0));
    for (int i = 0; i < 3; ++i) r.Feed(wire);
    EXPECT_TRUE(r.full());
    EXPECT_EQ(r.in_use(), 3u);
    r.BeginTurn();
    EXPECT_EQ(r.in_use(), 0u);
    EXPECT_FALSE(r.full());
    EXPECT_EQ(r.Feed(wire).consumed, wire.size());
}

TEST(FrameReceiver, FramesArePackedBehindEachOther) {
    std::vector<uint8_t> buf(frame::kReceiveBufferBytes);
    frame::FrameReceiver r(buf);
    r.Feed(frame::EncodeFrame(kData1, 0));
    r.Feed(frame::EncodeFrame(kData2, 0));
    const frame::FrameEntry* a = r.Entry(r.TakeNext());
    const frame::FrameEntry* b = r.Entry(r.TakeNext());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->data, a->data + a->length);
}

}  // namespace
