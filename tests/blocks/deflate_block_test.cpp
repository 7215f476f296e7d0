// The deflate data block: round trips, the stream a transfer produces, and broken input.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <tuple>

#include "blocks/block_test_util.h"
#include "linkengine/session/data_block.h"
#include "linkengine/session/trans_zipper.h"

using namespace blocktest;

namespace {

// Plain zlib, looked up at run time: the test program itself is not linked against it.
class PlainZlib {
  public:
    // A missing library or symbol leaves the matching pointer null and raises nothing, so a test
    // has to check Ok() before it calls Inflate().
    PlainZlib() {
        handle_ = dlopen("libz.so.1", RTLD_NOW);
        if (!handle_) return;
        // inflateInit is a macro in zlib.h, so the exported name to look up is inflateInit_.
        // decltype takes the signatures from the header without creating a link-time reference to
        // the library.
        init_ = reinterpret_cast<decltype(&inflateInit_)>(dlsym(handle_, "inflateInit_"));
        inflate_ = reinterpret_cast<decltype(&inflate)>(dlsym(handle_, "inflate"));
        end_ = reinterpret_cast<decltype(&inflateEnd)>(dlsym(handle_, "inflateEnd"));
    }
    ~PlainZlib() {
        if (handle_) dlclose(handle_);
    }
    bool Ok() const { return init_ && inflate_ && end_; }

    // Inflates a whole zlib stream; false unless it ends exactly at the end of the input.
    bool Inflate(const Bytes& in, Bytes& out) const {
        // Zeroed zalloc, zfree and opaque fields make zlib use its default allocator.
        z_stream s{};
        // The version and structure size are what the macro would have passed; zlib refuses to
        // start if they do not fit the library that was loaded.
        if (init_(&s, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK) return false;
        s.next_in = const_cast<Bytef*>(in.data());
        s.avail_in = static_cast<uInt>(in.size());
        unsigned char buf[4096];
        int r = Z_OK;
        // Z_OK means more may follow. A truncated stream also ends the loop, because inflate
        // returns Z_BUF_ERROR once it can make no progress.
        while (r == Z_OK) {
            s.next_out = buf;
            s.avail_out = sizeof buf;
            r = inflate_(&s, Z_NO_FLUSH);
            out.insert(out.end(), buf, buf + (sizeof buf - s.avail_out));
        }
        // inflate stops at the end of the stream and leaves later bytes unread without an error,
        // so avail_in has to be checked as well.
        const bool whole = r == Z_STREAM_END && s.avail_in == 0;
        end_(&s);
        return whole;
    }

  private:
    void* handle_ = nullptr;
    decltype(&inflateInit_) init_ = nullptr;
    decltype(&inflate) inflate_ = nullptr;
    decltype(&inflateEnd) end_ = nullptr;
};

// Drops the 10-byte header of each packet: type at offset 0, block number at 2, payload length at
// 4, source byte count at 6. Every packet must have at least those 10 bytes, or the iterator range
// is invalid.
Bytes JoinPayloads(const Packets& packets) {
    Bytes all;
    for (const Bytes& p : packets) all.insert(all.end(), p.begin() + 10, p.end());
    return all;
}

// Deserialises one packet into the block and decodes it into sink.
bool DecodePacket(TransDeflateData& block, const Bytes& p, DataIterator& sink, uint64_t limit) {
    // Deserialize starts after the 2-byte type, and the end pointer tells it how much was really
    // received.
    block.Deserialize(p.data() + 2, p.data() + p.size());
    block.Attach(&sink);
    return block.Decode(limit);
}

}  // namespace

// The parameters are the data pattern, the source size, the block capacity and the piece argument
// handed on to SendAll.
class DeflateRoundTrip : public testing::TestWithParam<std::tuple<Pattern, size_t, long, long>> {};

TEST_P(DeflateRoundTrip, ReproducesTheSource) {
    const auto [pattern, size, capacity, piece] = GetParam();
    const Bytes data = MakeData(pattern, size);
    TransDeflateData sender;
    const Packets packets = SendAll(sender, data, capacity, piece);
    // The shared compressor outlives the sending block, so a finished transfer must leave it
    // closed, for an empty source too.
    EXPECT_FALSE(TransCompressor::Shared().IsOpen());
    TransDeflateData receiver;
    EXPECT_EQ(ReceiveAll(receiver, packets, size), data);
    // The stream's end closes the uncompressor, so the receiver has nothing more to take.
    EXPECT_FALSE(receiver.HasMore(0));
}

// Makes 3 * 7 * 3 * 2 = 126 tests, from an empty source up to one that needs many blocks at each
// capacity.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DeflateRoundTrip,
    testing::Combine(testing::Values(Pattern::kRandom, Pattern::kEqual, Pattern::kText),
                     testing::Values(0, 1, 64, 65, 4090, 4091, 100000),
                     testing::Values(75, 2048, 16384), testing::Values(1L << 30, 7L)),
    [](const auto& p) {
        // Test names must be unique, so every parameter shows in the name; the piece size appears
        // only as a suffix when it is 7, for example "_65_cap2048_pieces".
        return std::string(PatternName(std::get<0>(p.param))) + "_" +
               std::to_string(std::get<1>(p.param)) + "_cap" +
               std::to_string(std::get<2>(p.param)) + (std::get<3>(p.param) == 7 ? "_pieces" : "");
    });

TEST(DeflateBlock, OneTransferIsOneZlibStream) {
    PlainZlib zlib;
    ASSERT_TRUE(zlib.Ok());
    for (Pattern pattern : {Pattern::kRandom, Pattern::kText}) {
        const Bytes data = MakeData(pattern, 50000);
        TransDeflateData sender;
        const Packets packets = SendAll(sender, data, 2048, 1L << 30);
        // With a single packet the test would not show that the stream carries on across block
        // borders.
        ASSERT_GT(packets.size(), 1u);
        const Bytes stream = JoinPayloads(packets);
        ASSERT_GE(stream.size(), 2u);
        EXPECT_EQ(stream[0], 0x78);  // zlib header, default level
        EXPECT_EQ(stream[1], 0x9C);
        Bytes out;
        // Inflate() also fails on left-over input, so a second stream started by a later block
        // would be noticed here.
        EXPECT_TRUE(zlib.Inflate(stream, out)) << PatternName(pattern);
        EXPECT_EQ(out, data) << PatternName(pattern);
    }
}

TEST(DeflateBlock, CountsAddUpToTheSourceAndNumbersAdvance) {
    const Bytes data = MakeData(Pattern::kRandom, 30000);
    TransDeflateData sender;
    const Packets packets = SendAll(sender, data, 2048, 2048);
    uint64_t total = 0;
    for (size_t i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(hxr::GetU16(packets[i].data()), kTypeTransDeflateData);
        // The block number is 16 bits wide, so the expected index is cut to the same width and
        // would wrap after 65535.
        EXPECT_EQ(hxr::GetU16(packets[i].data() + 2), static_cast<uint16_t>(i));
        EXPECT_EQ(hxr::GetU16(packets[i].data() + 4), packets[i].size() - 10);
        // The count field holds source bytes, not compressed ones, which is why the sum must come
        // to 30000 whatever the payload sizes are.
        total += hxr::GetU32(packets[i].data() + 6);
    }
    EXPECT_EQ(total, data.size());
}

TEST(DeflateBlock, CapacityTooSmall_WritesNothing) {
    const Bytes data(100, 1);
    MemSource source(data);
    TransDeflateData sender;
    sender.Clear();
    // In these tests the first argument of Prepare is 0 ahead of Serialize and 1 ahead of Decode.
    ASSERT_TRUE(sender.Prepare(0, 2048));
    sender.Attach(&source);
    // The call with kMinCapacity below writes into these 64 bytes, so the buffer must grow if that
    // constant is ever raised above 64.
    Bytes buf(64);
    // The refused call must not disturb the stream, since the next call on the same block has to
    // succeed.
    EXPECT_EQ(sender.Serialize(buf.data(), TransDeflateData::kMinCapacity - 1), 0);
    EXPECT_GT(sender.Serialize(buf.data(), TransDeflateData::kMinCapacity), 0);
    // The transfer stops half-way, so the shared stream is closed by hand and not left open for
    // later tests.
    TransCompressor::Shared().EndStream();
}

TEST(DeflateBlock, UnreadableSource_IncompleteAndCompressorClosed) {
    const Bytes data = MakeData(Pattern::kText, 9000);
    // Reads fail from byte 2000 on, well before the end of the 9000 bytes.
    MemSource source(data, 1000, 2000);
    TransDeflateData sender;
    sender.Clear();
    ASSERT_TRUE(sender.Prepare(0, 1000));
    sender.Attach(&source);
    Bytes buf(16384);
    EXPECT_EQ(sender.Serialize(buf.data(), 16384), HXCOMM_INCOMPLETE);
    EXPECT_FALSE(TransCompressor::Shared().IsOpen());
    // 9000 - 2000 = 7000 bytes are still unsent, yet the closed stream means there is nothing more
    // to serialise; a sending loop can stop on this.
    EXPECT_FALSE(sender.HasMore(7000));
}

TEST(DeflateBlock, NotPrepared_WritesNothing) {
    // A stream left open by another test would hide the missing Prepare, because the compressor is
    // shared.
    TransCompressor::Shared().EndStream();
    const Bytes data(100, 1);
    MemSource source(data);
    TransDeflateData sender;
    sender.Attach(&source);
    Bytes buf(2048);
    EXPECT_EQ(sender.Serialize(buf.data(), 2048), 0);
}

// The index 99 is a marker for the last packet, whose real index is known only after the transfer
// has been made. The lambdas capture nothing, so they convert to the plain function pointer.
struct BrokenCase {
    const char* name;
    // Changes the packets of a good transfer before they are decoded.
    void (*spoil)(Packets&);
    // Index of the block expected to fail.
    size_t failing;
};

TEST(DeflateBlock, BrokenStreams_FailCleanlyAndCloseTheUncompressor) {
    const Bytes data = MakeData(Pattern::kText, 40000);
    // In the first case the two zero bytes do pass the header's modulo-31 check, but they name
    // compression method 0 where zlib accepts only 8.
    const BrokenCase cases[] = {
        {"bad zlib header", [](Packets& p) { p[0][10] = 0, p[0][11] = 0; }, 0},
        // Blocks end on a sync flush, so the next one starts with a deflate block header;
        // all ones is the reserved block type.
        {"reserved block type", [](Packets& p) { std::fill(p[1].begin() + 10, p[1].end(), 0xFF); },
         1},
        {"bytes after the end of the stream", [](Packets& p) { p.back().push_back(0); }, 99},
    };
    for (const BrokenCase& c : cases) {
        TransDeflateData sender;
        // Each case spoils its packets in place, so each one starts from a fresh transfer.
        Packets packets = SendAll(sender, data, 1024, 1024);
        // The second case changes packet 1 and then decodes the packet after it, so at least three
        // are needed.
        ASSERT_GT(packets.size(), 2u);
        const size_t failing = c.failing == 99 ? packets.size() - 1 : c.failing;
        c.spoil(packets);
        // The added byte counts as payload only once the length field includes it: a 500-byte
        // packet grows to 501 and must announce 491. The source byte count stays as it was.
        if (c.failing == 99)
            hxr::PutU16(packets.back().data() + 4,
                        static_cast<uint16_t>(packets.back().size() - 10));
        TransDeflateData receiver;
        receiver.Clear();
        ASSERT_TRUE(receiver.Prepare(1, 1024));
        MemSink sink;
        for (size_t i = 0; i < failing; ++i) {
            // The packets ahead of the broken one must decode, so the failure is tied to the
            // intended block. UINT64_MAX keeps the size limit out of play.
            ASSERT_TRUE(DecodePacket(receiver, packets[i], sink, UINT64_MAX)) << c.name;
        }
        EXPECT_FALSE(DecodePacket(receiver, packets[failing], sink, UINT64_MAX)) << c.name;
        EXPECT_FALSE(TransUncompressor::Shared().IsOpen()) << c.name;
        EXPECT_FALSE(receiver.HasMore(1)) << c.name;
        // After a failure the stream is closed, so even an undamaged following packet must be
        // refused. The last packet has no follower to try.
        if (failing + 1 < packets.size()) {
            EXPECT_FALSE(DecodePacket(receiver, packets[failing + 1], sink, UINT64_MAX)) << c.name;
        }
    }
}

TEST(DeflateBlock, MoreThanTheReceiverExpects_Fails) {
    // 1 MB of equal bytes fits in one small block: a peer announcing 1000 bytes cannot make
    // the receiver take it.
    const Bytes data(1 << 20, 0);
    TransDeflateData sender;
    // Deflate reaches at most about 1032 to 1, so 1048576 bytes need roughly 1016 bytes of stream
    // or more, still far below the capacity of 16384.
    const Packets packets = SendAll(sender, data, 16384, 16384);
    TransDeflateData receiver;
    receiver.Clear();
    ASSERT_TRUE(receiver.Prepare(1, 16384));
    MemSink sink;
    bool ok = true;
    for (const Bytes& p : packets) {
        if (!(ok = DecodePacket(receiver, p, sink, 1000))) break;
    }
    EXPECT_FALSE(ok);
    // Some output may reach the sink before the limit is noticed, but never more than the 1000
    // bytes allowed.
    EXPECT_LE(sink.data.size(), 1000u);
    EXPECT_FALSE(TransUncompressor::Shared().IsOpen());
}

TEST(DeflateBlock, FailingSink_FailsAndCloses) {
    const Bytes data = MakeData(Pattern::kText, 20000);
    TransDeflateData sender;
    const Packets packets = SendAll(sender, data, 16384, 16384);
    TransDeflateData receiver;
    receiver.Clear();
    ASSERT_TRUE(receiver.Prepare(1, 16384));
    // The sink gives up after 5000 of the 20000 bytes. With no size limit in the way, it is the
    // only cause of failure.
    MemSink sink(5000);
    bool ok = true;
    for (const Bytes& p : packets) {
        if (!(ok = DecodePacket(receiver, p, sink, UINT64_MAX))) break;
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(TransUncompressor::Shared().IsOpen());
}

TEST(DeflateBlock, PayloadLongerThanThePacket_Fails) {
    const Bytes data = MakeData(Pattern::kText, 2000);
    TransDeflateData sender;
    Packets packets = SendAll(sender, data, 16384, 16384);
    ASSERT_EQ(packets.size(), 1u);
    Bytes& p = packets[0];
    // Announces one payload byte more than the packet holds.
    hxr::PutU16(p.data() + 4, static_cast<uint16_t>(p.size() - 10 + 1));
    TransDeflateData receiver;
    receiver.Clear();
    ASSERT_TRUE(receiver.Prepare(1, 16384));
    MemSink sink;
    EXPECT_FALSE(DecodePacket(receiver, p, sink, UINT64_MAX));
    // GetSize adds the header to the announced length, not to the received one, so a caller can
    // spot the mismatch by comparing it with the real packet size.
    EXPECT_EQ(receiver.GetSize(), static_cast<long>(p.size()) + 1);
    EXPECT_TRUE(sink.data.empty());
}

TEST(DeflateBlock, NotPreparedForDecoding_Fails) {
    TransUncompressor::Shared().EndStream();
    // The payload is a valid zlib header, so the missing Prepare is what makes the decoding fail.
    const Bytes p = MakePacket(kTypeTransDeflateData, 0, {0x78, 0x9C}, 0);
    TransDeflateData block;
    MemSink sink;
    EXPECT_FALSE(DecodePacket(block, p, sink, 100));
}

TEST(DeflateBlock, StreamOwnersRestartCleanly) {
    // A transfer abandoned half-way leaves both streams open; the next one starts afresh.
    const Bytes data = MakeData(Pattern::kRandom, 20000);
    {
        TransDeflateData sender;
        MemSource source(data);
        sender.Clear();
        ASSERT_TRUE(sender.Prepare(0, 2048));
        sender.Attach(&source);
        Bytes buf(2048);
        ASSERT_GT(sender.Serialize(buf.data(), 2048), 0);
        // GetCount is what this block took from the source. Bytes remain, so the sender goes out
        // of scope with the shared compressor still open.
        EXPECT_TRUE(sender.HasMore(data.size() - sender.GetCount()));
    }
    TransDeflateData sender;
    const Packets packets = SendAll(sender, data, 2048, 2048);
    TransDeflateData receiver;
    EXPECT_EQ(ReceiveAll(receiver, packets, data.size()), data);
}

// Random data goes into stored blocks and text is compressed again, in one stream that plain
// zlib and the receiving block both read back byte for byte.
TEST(DeflateBlock, LevelFollowsTheDataWithinOneStream) {
    PlainZlib zlib;
    ASSERT_TRUE(zlib.Ok());
    // 409600 bytes, a multiple of the 2048-byte piece, so each part ends exactly at the end of a
    // piece.
    const size_t part = 200 * 2048;
    Bytes data = MakeData(Pattern::kRandom, part, 3);
    const Bytes text = MakeData(Pattern::kText, part, 4);
    const Bytes more = MakeData(Pattern::kRandom, part, 5);
    data.insert(data.end(), text.begin(), text.end());
    data.insert(data.end(), more.begin(), more.end());

    // The compressor on its own, piece by piece as the blocks feed it: the level it chose at
    // the end of each part.
    {
        // A compressor of its own, not the shared one, so that its level can be read between
        // pieces.
        TransCompressor zip;
        ASSERT_TRUE(zip.BeginStream());
        Bytes stream;
        std::vector<int> levels;
        unsigned char out[4096];
        for (size_t at = 0; at < data.size(); at += 2048) {
            const long n = static_cast<long>(std::min<size_t>(2048, data.size() - at));
            std::memcpy(zip.Input(), data.data() + at, static_cast<size_t>(n));
            ASSERT_TRUE(zip.Process(out, sizeof out, zip.Input(), n));
            stream.insert(stream.end(), out, out + zip.Produced());
            // One piece can yield more than the output buffer holds; the rest is drained before
            // the next piece goes in, which keeps the stream in order.
            while (zip.Pending()) {
                ASSERT_TRUE(zip.Drain(out, sizeof out));
                stream.insert(stream.end(), out, out + zip.Produced());
            }
            // True after the pieces at 407552, 817152 and 1226752, so exactly three levels are
            // recorded.
            if ((at + 2048) % part == 0) levels.push_back(zip.Level());
        }
        // Finish hands out the tail one buffer at a time and closes the compressor when the stream
        // is complete, so IsOpen ends the loop.
        while (zip.IsOpen()) {
            ASSERT_TRUE(zip.Finish(out, sizeof out));
            stream.insert(stream.end(), out, out + zip.Produced());
        }
        EXPECT_EQ(levels,
                  (std::vector<int>{Z_NO_COMPRESSION, Z_DEFAULT_COMPRESSION, Z_NO_COMPRESSION}));
        Bytes back;
        EXPECT_TRUE(zlib.Inflate(stream, back));
        // A plain comparison keeps a failure from printing more than a megabyte of bytes.
        EXPECT_TRUE(back == data);
    }

    // The same through the blocks, as a transfer runs it.
    TransDeflateData sender;
    const Packets packets = SendAll(sender, data, 2048, 1L << 30);
    const Bytes stream = JoinPayloads(packets);
    // The text in the middle is compressed again once the compressor has looked: the stream is
    // well below the bytes given.
    EXPECT_LT(stream.size(), data.size() - part * 2 / 5);
    Bytes out;
    EXPECT_TRUE(zlib.Inflate(stream, out));
    EXPECT_TRUE(out == data);
    TransDeflateData receiver;
    EXPECT_TRUE(ReceiveAll(receiver, packets, data.size()) == data);
}
