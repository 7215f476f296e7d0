// Data phases fed packet by packet from the far end of a link: the failure paths a peer can
// cause, and the final result the job sends back.
#include <gtest/gtest.h>

#include <vector>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/message_factory.h"
#include "stack/session_pair.h"

using namespace stack;

namespace {

// A run-length block of one literal chunk.
std::vector<unsigned char> Block(uint16_t number, const std::string& bytes, int32_t count = -1) {
    // The length covers the chunk's own size byte as well as its data: "abcd" with number 0 gives
    // len 5 and cnt 4, so the packet is 3 0, 0 0, 5 0, 4 0 0 0, then 4 and the letters, 15 bytes
    // in all.
    const uint16_t len = static_cast<uint16_t>(bytes.size() + 1);
    // A negative count stands for the true size; zero or more goes into the header whatever the
    // chunk holds.
    const uint32_t cnt = count < 0 ? static_cast<uint32_t>(bytes.size()) : count;
    std::vector<unsigned char> p = {3,
                                    0,
                                    static_cast<unsigned char>(number),
                                    static_cast<unsigned char>(number >> 8),
                                    static_cast<unsigned char>(len),
                                    static_cast<unsigned char>(len >> 8)};
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<unsigned char>(cnt >> (8 * i)));
    p.push_back(static_cast<unsigned char>(bytes.size()));
    p.insert(p.end(), bytes.begin(), bytes.end());
    return p;
}

struct Receiving {
    Receiving() : pair() {
        // The server end is not open yet, so this call runs out its one second. The client's open
        // flag stays set, and the server's Connect then returns at once.
        pair.ClientLink().Connect(1);
        pair.ServerLink().Connect(1);
        MessageFactory::Reset();
    }
    // Packets wait in the link's queue, so a test can feed a whole data phase before the client
    // starts to receive.
    void Peer(const std::vector<unsigned char>& p) {
        pair.ServerLink().Send(reinterpret_cast<const char*>(p.data()), static_cast<long>(p.size()),
                               1);
    }
    // The final result the job sent to the peer.
    int32_t FinalResult() {
        char buf[64];
        long n = pair.ServerLink().Recv(buf, sizeof buf, 2);
        // A result packet has 8 bytes, with 1 in the first and the code in the last four. Silence
        // for two seconds or another shape gives 1 in place of a code.
        if (n != 8 || buf[0] != 1) return 1;
        int32_t r;
        std::memcpy(&r, buf + 4, 4);
        return r;
    }
    SessionPair pair;
};

}  // namespace

// The announced 8 bytes equal the blocks' 4 + 4, so the sizes agree and only the numbering is
// wrong. The file already at the destination must keep its content.
TEST(DataPhase, BlocksOutOfOrderEndTheReceive) {
    Receiving rx;
    WriteAll(rx.pair.PcDir() / "dest", "previous");
    rx.Peer(Block(0, "abcd"));
    rx.Peer(Block(2, "efgh"));  // number 1 skipped
    HXCOMM_RESULT r = rx.pair.OnClient([&](CommClient& c) {
        c.SetTimeout(2);
        c.StartContiguousDataRecv("dest", 8, 0x20);
        return c.GetResult();
    });
    EXPECT_EQ(r, HXCOMM_OTHER);
    EXPECT_EQ(rx.FinalResult(), HXCOMM_OTHER);
    EXPECT_EQ(ReadAll(rx.pair.PcDir() / "dest"), "previous");
}

// A block of 10 bytes meets an announced size of 4; in unsigned arithmetic 4 - 10 would become a
// huge number of bytes still to come.
TEST(DataPhase, MoreBytesThanAnnouncedFailInsteadOfWrapping) {
    Receiving rx;
    rx.Peer(Block(0, "0123456789"));
    HXCOMM_RESULT r = rx.pair.OnClient([&](CommClient& c) {
        c.SetTimeout(2);
        c.StartContiguousDataRecv("dest", 4, 0x20);
        return c.GetResult();
    });
    EXPECT_EQ(r, HXCOMM_INCOMPLETE);
    EXPECT_EQ(rx.FinalResult(), HXCOMM_INCOMPLETE);
    EXPECT_FALSE(std::filesystem::exists(rx.pair.PcDir() / "dest"));
}

// The count is one entry more than the vector holds, so filling it would run past the end. No
// block is fed.
TEST(DataPhase, ListingCountAboveTheAreaIsRefused) {
    Receiving rx;
    std::vector<HXCOMM_FileInfo> area(1000);
    HXCOMM_RESULT r = rx.pair.OnClient([&](CommClient& c) {
        c.SetTimeout(2);
        c.StartContiguousDataRecv(area.data(), 1001);
        return c.GetResult();
    });
    EXPECT_EQ(r, HXCOMM_INCOMPLETE);
    EXPECT_EQ(rx.FinalResult(), HXCOMM_INCOMPLETE);
}

TEST(DataPhase, SenderGivingUpEndsTheReceiveWithItsResult) {
    Receiving rx;
    rx.Peer(Block(0, "ab"));
    // -268 is 0xFFFFFEF4, sent lowest byte first. Only 2 of the 100 announced bytes have come, so
    // the receive is still open at this point.
    rx.Peer({1, 0, 0, 0, 0xF4, 0xFE, 0xFF, 0xFF});  // ResCommon: the sender gave up (-268)
    HXCOMM_RESULT r = rx.pair.OnClient([&](CommClient& c) {
        c.SetTimeout(2);
        c.StartContiguousDataRecv("dest", 100, 0x20);
        return c.GetResult();
    });
    EXPECT_EQ(r, -268);
    EXPECT_FALSE(std::filesystem::exists(rx.pair.PcDir() / "dest"));
}

TEST(DataPhase, FileThatChangedSizeFailsOnBothSides) {
    SessionPair pair;
    WriteAll(pair.PcDir() / "grown", "0123456789");
    pair.Serve();
    pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        ReqPutFile put;  // agreed size 5, the file has 10 bytes by now
        put.SetLocalPath("grown");
        put.SetPath("grown");
        put.SetFileSize(5);
        put.SetAttributes(0x20);
        EXPECT_EQ(Finish(client, put.Request(client, 5)), HXCOMM_INCOMPLETE);
        return Bye(client);
    });
    EXPECT_FALSE(std::filesystem::exists(pair.TerminalDir() / "grown"));
}

// With 256-byte packets the 3,145,728 random bytes need over 12,000 of them, so the terminal still
// has much to send when the client fails.
TEST(DataPhase, ReceiverFailingEarlyStillGetsItsResultAcrossToTheSender) {
    SessionPair pair(256);
    WriteAll(pair.TerminalDir() / "big", RandomBytes(3 << 20, 5));
    std::filesystem::create_directories(pair.PcDir() / "taken");
    pair.Serve();
    HXCOMM_RESULT r = pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        // The destination is a folder: the receive fails at once while the terminal streams.
        HXCOMM_RESULT got = Get(client, "big", "taken");
        // A failed get must leave the connection usable: the disconnect still has to succeed.
        EXPECT_EQ(Bye(client), HXCOMM_OK);
        return got;
    });
    EXPECT_EQ(r, HXCOMM_INCOMPLETE);
    // The PC leaves once it is done; a terminal still sending its last block may see that.
    const HXCOMM_RESULT served = pair.ServerResult();
    EXPECT_TRUE(served == HXCOMM_OK || served == HXCOMM_NETDOWN) << served;
    EXPECT_TRUE(std::filesystem::is_directory(pair.PcDir() / "taken"));
}
