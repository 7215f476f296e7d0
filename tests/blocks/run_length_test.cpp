// The run-length data block: the encoder's chunk choices, the decoder's checks and round trips.
#include "linkengine/session/run_length.h"

#include <gtest/gtest.h>

#include <tuple>

#include "blocks/block_test_util.h"
#include "linkengine/session/data_block.h"

using namespace blocktest;

namespace {

// Serialises one plain block of `data` with the given capacity.
Bytes OneBlock(const Bytes& data, long capacity, TransData& block) {
    // The result is the whole packet with its 10-byte header, or empty when nothing was written or
    // Serialize failed.
    MemSource source(data);
    block.Clear();
    block.Prepare(0, static_cast<uint16_t>(capacity));
    block.Attach(&source);
    Bytes buf(static_cast<size_t>(capacity));
    const long n = block.Serialize(buf.data(), capacity);
    // The source is local while the block belongs to the caller, so the pointer must be detached
    // before it dangles.
    block.Attach(nullptr);
    // An error code is negative; without the clamp the cast would turn it into a huge size.
    buf.resize(static_cast<size_t>(std::max(n, 0L)));
    return buf;
}

}  // namespace

TEST(RunLengthEncode, ThousandEqualBytes_OneRunChunkOfEightPairs) {
    const Bytes data(1000, 0x41);
    TransData block;
    const Bytes p = OneBlock(data, 2048, block);
    // A run chunk has a fixed size: the tag 65 and 32 pairs of value and count, 1 + 32 * 2 = 65
    // bytes.
    ASSERT_EQ(p.size(), 10u + 65u);
    EXPECT_EQ(hxr::GetU16(p.data()), kTypeTransData);
    EXPECT_EQ(hxr::GetU16(p.data() + 2), 0);   // block number
    EXPECT_EQ(hxr::GetU16(p.data() + 4), 65);  // payload length
    EXPECT_EQ(hxr::GetU32(p.data() + 6), 1000u);
    Bytes expected = {65};
    // A count goes up to 127, so 1000 splits into 7 * 127 = 889 and a last run of 111.
    for (int i = 0; i < 7; ++i) expected.insert(expected.end(), {0x41, 127});
    expected.insert(expected.end(), {0x41, 111});
    // Unused pairs are zero, and a zero count ends the list for the decoder.
    expected.resize(65, 0);
    EXPECT_EQ(Bytes(p.begin() + 10, p.end()), expected);
    EXPECT_FALSE(block.HasMore(1000 - block.GetCount()));
}

TEST(RunLengthEncode, RandomData_LiteralsOf64ThenFinalPieceOf10) {
    const Bytes data = MakeData(Pattern::kRandom, 20 * 64 + 10);
    TransData block;
    const Bytes p = OneBlock(data, 16384, block);
    // Each full literal is its length tag plus 64 bytes, and the last one is 1 + 10 bytes: 10 +
    // 1300 + 11 = 1321 in all.
    ASSERT_EQ(p.size(), 10u + 20 * 65 + 11);
    EXPECT_EQ(block.GetCount(), data.size());
    for (int i = 0; i < 20; ++i) {
        // Full literal chunks follow each other every 65 bytes after the header.
        const unsigned char* chunk = p.data() + 10 + 65 * i;
        ASSERT_EQ(chunk[0], 64) << "chunk " << i;
        EXPECT_EQ(0, std::memcmp(chunk + 1, data.data() + 64 * i, 64));
    }
    const unsigned char* last = p.data() + 10 + 20 * 65;
    EXPECT_EQ(last[0], 10);
    EXPECT_EQ(0, std::memcmp(last + 1, data.data() + 20 * 64, 10));
}

TEST(RunLengthEncode, TenByteSource_OneLiteralChunk) {
    const Bytes data(10, 7);  // equal bytes too: a final piece is always a literal
    TransData block;
    const Bytes p = OneBlock(data, 2048, block);
    // A run chunk would cost 65 bytes whatever it holds; the literal takes 11.
    ASSERT_EQ(p.size(), 10u + 11u);
    EXPECT_EQ(p[10], 10);
    EXPECT_EQ(block.GetCount(), 10u);
}

TEST(RunLengthEncode, BlocksStopBeforeTheCapacityAndNumbersAdvance) {
    const Bytes data = MakeData(Pattern::kRandom, 10000);
    // 75 is the header plus exactly one full chunk, and 76 leaves a byte that no further full
    // chunk can use. 200 has room for two chunks, 10 + 130 = 140, while a third would need 205.
    for (long capacity : {75L, 76L, 200L, 2048L}) {
        const Packets packets = [&] {
            TransData block;
            return SendAll(block, data, capacity, 1L << 30);
        }();
        for (size_t i = 0; i < packets.size(); ++i) {
            EXPECT_LE(static_cast<long>(packets[i].size()), capacity);
            EXPECT_EQ(hxr::GetU16(packets[i].data() + 2), static_cast<uint16_t>(i));
        }
    }
}

TEST(RunLengthEncode, MoreThan30DifferingPairsOf63_MakeALiteral) {
    struct Case {
        int differing;
        uint8_t tag;
    };
    // 30 or fewer changes among the first 64 bytes still code as runs.
    for (Case c : {Case{0, 65}, Case{30, 65}, Case{31, 64}, Case{63, 64}}) {
        Bytes data(200, 0);
        unsigned char v = 0;
        for (int i = 1; i < 64; ++i) {
            // The value steps up for the first c.differing positions and then stays, so exactly
            // that many neighbouring pairs differ.
            if (i <= c.differing) v = static_cast<unsigned char>(v + 1);
            data[i] = v;
        }
        // The tail repeats the last value, so it adds no change of its own.
        std::fill(data.begin() + 64, data.end(), v);
        TransData block;
        const Bytes p = OneBlock(data, 2048, block);
        ASSERT_GT(p.size(), 10u);
        EXPECT_EQ(p[10], c.tag) << c.differing;
        TransData receiver;
        EXPECT_EQ(ReceiveAll(receiver, {p}, data.size()), data) << c.differing;
    }
}

TEST(RunLengthEncode, CapacityBelow75_WritesNothing) {
    const Bytes data(100, 1);
    TransData block;
    // One byte less than the 10-byte header and one full chunk of 65.
    EXPECT_TRUE(OneBlock(data, 74, block).empty());
    // A refused call must not use up a block number, or the receiver would see a gap.
    EXPECT_EQ(block.GetBlockNumber(), 0);
}

TEST(RunLengthEncode, UnreadableSource_Incomplete) {
    const Bytes data = MakeData(Pattern::kText, 9000);
    // 0 makes the very first read fail; 4090 lets some data through first.
    for (long fail_after : {0L, 4090L}) {
        MemSource source(data, 1L << 30, fail_after);
        TransData block;
        block.Clear();
        block.Prepare(0, 16384);
        block.Attach(&source);
        Bytes buf(16384);
        long n = 0;
        // The error may show up only in a later call, so up to three are made, stopping at the
        // first negative result.
        for (int i = 0; i < 3 && n >= 0; ++i) n = block.Serialize(buf.data(), 16384);
        EXPECT_EQ(n, HXCOMM_INCOMPLETE) << fail_after;
    }
}

// count is the decoded size announced in the header, and ok is the result expected from Decode.
struct DecodeCase {
    const char* name;
    Bytes payload;
    uint32_t count;
    bool ok;
};

// Builds a full 65-byte run chunk, padding with zeros. More than 32 pairs would be cut off
// silently by the resize.
static Bytes RunChunk(std::initializer_list<std::pair<uint8_t, uint8_t>> pairs) {
    Bytes c = {65};
    for (auto [v, n] : pairs) c.insert(c.end(), {v, n});
    c.resize(65, 0);
    return c;
}

static Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RunLengthDecode, ChecksTagsCountsAndLength) {
    const Bytes abc = {3, 'a', 'b', 'c'};
    Bytes early_end = RunChunk({{9, 2}});
    // The first pair is at offsets 1 and 2 and the ending zero pair at 3 and 4, so offset 5 is the
    // value of a pair that must be ignored.
    early_end[5] = 200;  // a pair after the ending zero count is not looked at
    // Tags 0 to 64 are literals, 65 is a run chunk and anything above is refused. The bad cases
    // otherwise announce a fitting count, for example 3 + 255 = 258, so only the fault under test
    // can fail them. A run chunk must have all 65 bytes, even if its list ends early.
    const DecodeCase cases[] = {
        {"literal", abc, 3, true},
        {"empty payload", {}, 0, true},
        {"empty literal", {0}, 0, true},
        {"runs", RunChunk({{1, 127}, {2, 1}}), 128, true},
        {"runs then literal", Cat(RunChunk({{1, 5}}), abc), 8, true},
        {"count larger than the data", abc, 4, false},
        {"count smaller than the data", abc, 2, false},
        {"tag 66", {66, 1, 2}, 0, false},
        {"tag 128", {128}, 0, false},
        {"tag 255", {255, 0}, 0, false},
        {"run count 128", RunChunk({{1, 128}}), 128, false},
        {"run count 255", RunChunk({{1, 3}, {1, 255}}), 258, false},
        {"run chunk cut", Bytes{65, 1, 5, 0, 0}, 5, false},
        {"literal cut", Bytes{10, 1, 2, 3, 4, 5}, 5, false},
        {"early end of the run list", early_end, 2, true},
    };
    for (const DecodeCase& c : cases) {
        const Bytes p = MakePacket(kTypeTransData, 0, c.payload, c.count);
        TransData block;
        block.Deserialize(p.data() + 2, p.data() + p.size());
        EXPECT_EQ(block.GetSize(), static_cast<long>(p.size())) << c.name;
        MemSink sink;
        block.Attach(&sink);
        EXPECT_EQ(block.Decode(1000), c.ok) << c.name;
        // Holds for the failing cases too: a bad block may leave partial output, but no more than
        // it announced.
        EXPECT_LE(sink.data.size(), c.count) << c.name;
    }
}

TEST(RunLengthDecode, MoreThanTheReceiverExpects_Fails) {
    const Bytes p = MakePacket(kTypeTransData, 0, RunChunk({{1, 100}}), 100);
    TransData block;
    block.Deserialize(p.data() + 2, p.data() + p.size());
    MemSink sink;
    block.Attach(&sink);
    // The announced 100 exceeds the limit of 99, so the block is refused before a byte is written.
    EXPECT_FALSE(block.Decode(99));
    EXPECT_TRUE(sink.data.empty());
    // Decode does not use up the payload, so the same block succeeds once the limit allows it.
    EXPECT_TRUE(block.Decode(100));
    EXPECT_EQ(sink.data, Bytes(100, 1));
}

TEST(RunLengthDecode, PayloadLongerThanThePacket_SizeMismatchAndFails) {
    // The header announces 40 payload bytes, but only 4 follow it.
    Bytes p = MakePacket(kTypeTransData, 0, {3, 'a', 'b', 'c'}, 3, /*announced=*/40);
    TransData block;
    block.Deserialize(p.data() + 2, p.data() + p.size());
    EXPECT_EQ(block.GetSize(), 50);  // the session sees 50 > 14 and drops it
    MemSink sink;
    block.Attach(&sink);
    EXPECT_FALSE(block.Decode(1000));
    EXPECT_TRUE(sink.data.empty());
}

TEST(RunLengthDecode, ShortPacket_ReadsNothingBeyondIt) {
    const Bytes p = {3, 0, 1};  // type and half a block number
    TransData block;
    block.Deserialize(p.data() + 2, p.data() + p.size());
    // Fields that the packet is too short for read as zero.
    EXPECT_EQ(block.GetPayloadLength(), 0);
    MemSink sink;
    block.Attach(&sink);
    EXPECT_TRUE(block.Decode(0));  // nothing announced, nothing produced
}

TEST(RunLengthDecode, FailingSink_Fails) {
    const Bytes data = MakeData(Pattern::kText, 3000);
    TransData sender;
    const Packets packets = SendAll(sender, data, 16384, 1L << 30);
    ASSERT_EQ(packets.size(), 1u);
    TransData block;
    block.Deserialize(packets[0].data() + 2, packets[0].data() + packets[0].size());
    // One byte short of the 3000 that the packet decodes to, so only the very end of the output is
    // refused.
    MemSink sink(2999);
    block.Attach(&sink);
    EXPECT_FALSE(block.Decode(3000));
}

TEST(RunLengthDecode, NoSink_Fails) {
    const Bytes p = MakePacket(kTypeTransData, 0, {1, 'x'}, 1);
    TransData block;
    block.Deserialize(p.data() + 2, p.data() + p.size());
    // The packet itself is good; with no Attach call, Decode must return false and not use a null
    // iterator.
    EXPECT_FALSE(block.Decode(10));
}

class RunLengthRoundTrip : public testing::TestWithParam<std::tuple<Pattern, size_t, long, long>> {
};

TEST_P(RunLengthRoundTrip, ReproducesTheSource) {
    const auto [pattern, size, capacity, piece] = GetParam();
    const Bytes data = MakeData(pattern, size);
    TransData sender;
    const Packets packets = SendAll(sender, data, capacity, piece);
    // An empty source produces no packet at all, not an empty one, and the receiver must still end
    // up with empty data.
    if (size == 0) {
        EXPECT_TRUE(packets.empty());
    }
    TransData receiver;
    EXPECT_EQ(ReceiveAll(receiver, packets, size), data);
}

// Sizes 64 and 65 lie on either side of a full literal chunk, and 75 is the smallest capacity the
// encoder accepts.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RunLengthRoundTrip,
    testing::Combine(testing::Values(Pattern::kRandom, Pattern::kEqual, Pattern::kText),
                     testing::Values(0, 1, 64, 65, 4090, 4091, 100000),
                     testing::Values(75, 2048, 16384), testing::Values(1L << 30, 7L)),
    [](const auto& p) {
        return std::string(PatternName(std::get<0>(p.param))) + "_" +
               std::to_string(std::get<1>(p.param)) + "_cap" +
               std::to_string(std::get<2>(p.param)) + (std::get<3>(p.param) == 7 ? "_pieces" : "");
    });

TEST(RunLengthRoundTrip, MixedRunsAndLiteralsAcrossRefills) {
    // Runs that straddle the encoder's refill points, between noise.
    Bytes data;
    const Bytes noise = MakeData(Pattern::kRandom, 50, 3);
    for (int i = 0; i < 200; ++i) {
        // Run lengths go from 0 to 299, for example 294 at i = 42 and 1 at i = 43, so many need
        // more than one pair of at most 127.
        data.insert(data.end(), static_cast<size_t>(i * 7 % 300), static_cast<unsigned char>(i));
        // Adds 0 to 49 bytes of noise, never more than the 50 available, so the runs start at
        // shifting offsets.
        data.insert(data.end(), noise.begin(), noise.begin() + i % 50);
    }
    TransData sender;
    const Packets packets = SendAll(sender, data, 2048, 1L << 30);
    TransData receiver;
    EXPECT_EQ(ReceiveAll(receiver, packets, data.size()), data);
}
