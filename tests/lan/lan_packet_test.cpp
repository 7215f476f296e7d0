/*
 * Checks the packet header and LanPacketReader on strings, without a socket. The reader says how
 * many bytes it wants and where they go, the caller copies them there, and Commit tells whether
 * the packet needs more, is complete or is too large. FeedAll runs that loop, and each packet gets
 * a new reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lan_peer.h"
#include "linkengine/transport/ml_lan_packet.h"

namespace {

using lantest::Framed;
using lantest::Header;

struct Fed {
    LanPacketReader::Status status = LanPacketReader::Status::NeedMore;
    size_t consumed = 0;
};

// Feeds stream into reader in pieces of at most piece bytes, as a socket would deliver them.
Fed FeedAll(LanPacketReader& reader, const std::string& stream, size_t piece) {
    Fed fed;
    while (fed.consumed < stream.size()) {
        // Never hands over more than the reader wants, which keeps it from taking bytes of the
        // next packet; piece imitates short reads. The loop stops at the first status other than
        // NeedMore, so consumed shows where the reader stopped. Wanted must not be 0 before that,
        // or the loop would not advance.
        size_t n = std::min({piece, reader.Wanted(), stream.size() - fed.consumed});
        std::memcpy(reader.Target(), stream.data() + fed.consumed, n);
        fed.consumed += n;
        fed.status = reader.Commit(n);
        if (fed.status != LanPacketReader::Status::NeedMore) break;
    }
    return fed;
}

TEST(LanHeader, IsMarkerThenLittleEndianLength) {
    EXPECT_EQ(Header(0x01020304), std::string("MLSC\x04\x03\x02\x01", 8));
    // The length is given because the zero bytes would otherwise end the literal early.
    EXPECT_EQ(Header(0), std::string("MLSC\0\0\0\0", 8));
}

TEST(LanPacketReader, SkipsJunkBeforeTheMarker) {
    // Junk that itself ends in a start of the marker must still resynchronise.
    const std::string cases[] = {"",      "x",   "MLS",  "M",        "MM",
                                 "MLSM",  "MLC", "MLSx", "MLSXMLSM", std::string("ML\0SC", 5),
                                 "\xFFML"};
    for (const std::string& junk : cases) {
        // Single bytes and threes split the marker and the length across calls, while 4096 offers
        // all at once.
        for (size_t piece : {size_t{1}, size_t{3}, size_t{4096}}) {
            const std::string stream = junk + Framed("payload");
            char buf[16] = {};
            LanPacketReader reader(buf, sizeof buf);
            const Fed fed = FeedAll(reader, stream, piece);
            ASSERT_EQ(fed.status, LanPacketReader::Status::Complete) << junk << " " << piece;
            EXPECT_EQ(fed.consumed, stream.size());
            EXPECT_EQ(std::string(buf, reader.Length()), "payload");
        }
    }
}

TEST(LanPacketReader, MarkerRepeatedLetterStillSynchronises) {
    // After "M" the wrong byte "M" is itself the start of the marker.
    char buf[4];
    LanPacketReader reader(buf, sizeof buf);
    const Fed fed = FeedAll(reader, "MMLSC" + std::string("\x02\0\0\0", 4) + "ok", 1);
    ASSERT_EQ(fed.status, LanPacketReader::Status::Complete);
    EXPECT_EQ(std::string(buf, 2), "ok");
}

TEST(LanPacketReader, TooLargeForBufferIsReportedWithoutWriting) {
    // Eight guard bytes lie on each side of the 16-byte buffer. The packet is one byte too long at
    // 17, and reading stops after the header.
    char area[8 + 16 + 8];
    std::memset(area, 0x77, sizeof area);
    LanPacketReader reader(area + 8, 16);
    const Fed fed = FeedAll(reader, Framed(std::string(17, 'a')), 4096);
    EXPECT_EQ(fed.status, LanPacketReader::Status::TooLarge);
    EXPECT_EQ(fed.consumed, kLanHeaderSize);
    for (char c : area) EXPECT_EQ(c, 0x77);
}

TEST(LanPacketReader, ExactFitAndEmptyPacket) {
    char buf[5];
    LanPacketReader full(buf, sizeof buf);
    EXPECT_EQ(FeedAll(full, Framed("12345"), 2).status, LanPacketReader::Status::Complete);
    // A null buffer is enough: the packet is complete with its header, whose bytes do not go into
    // the caller's buffer.
    LanPacketReader empty(nullptr, 0);
    const Fed fed = FeedAll(empty, Framed(""), 1);
    EXPECT_EQ(fed.status, LanPacketReader::Status::Complete);
    EXPECT_EQ(empty.Length(), 0u);
}

TEST(LanPacketReader, NeverTakesBytesOfTheNextPacket) {
    const std::string stream = Framed("first") + Framed("second");
    char buf[16];
    LanPacketReader one(buf, sizeof buf);
    const Fed a = FeedAll(one, stream, 4096);
    ASSERT_EQ(a.status, LanPacketReader::Status::Complete);
    EXPECT_EQ(a.consumed, Framed("first").size());
    LanPacketReader two(buf, sizeof buf);
    const Fed b = FeedAll(two, stream.substr(a.consumed), 4096);
    ASSERT_EQ(b.status, LanPacketReader::Status::Complete);
    EXPECT_EQ(std::string(buf, two.Length()), "second");
}

TEST(LanPacketReader, StreamEndingInsideTheHeaderIsStillInHeader) {
    char buf[8];
    // The second part ends after two of the four length bytes.
    for (const std::string& part : {std::string("MLS"), std::string("MLSC\x01\0", 6)}) {
        LanPacketReader reader(buf, sizeof buf);
        EXPECT_EQ(FeedAll(reader, part, 1).status, LanPacketReader::Status::NeedMore);
        EXPECT_TRUE(reader.InHeader());
    }
}

}  // namespace
