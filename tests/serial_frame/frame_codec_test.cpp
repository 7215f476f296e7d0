/*
 * Checks the serial frame codec from both ends: the check sequence, the exact bytes of the
 * encoder, and the decoder on good, damaged, oversized and split input, and finally the link
 * numbers that run from 1 to 15. Frames go byte by byte into a FrameDecoder, which unpacks them
 * into a buffer owned by the caller and returns an event for each byte. DecodeAll copies a frame
 * out as soon as it is done, because the next one reuses that buffer. Copied frames still end with
 * their two check bytes, which WithoutCheck takes off before a comparison.
 */
#include "linkengine/transport/frame_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "linkengine/transport/frame_fcs.h"
#include "linkengine/transport/link_sequence.h"

namespace {

using Bytes = std::vector<uint8_t>;
using frame::DecodeStatus;
using frame::FrameDecoder;

// Differs from the 0x11 and 0x42 that fill the oversized frames, so a byte written past the end by
// them shows up.
constexpr uint8_t kCanary = 0xA5;

// A caller buffer with canary bytes on both sides.
struct GuardedBuffer {
    explicit GuardedBuffer(size_t n) : storage(n + 2 * kGuard, kCanary) {}
    // Hands out only the middle part, whose size tells the decoder its limit. The span points into
    // storage, so the object must outlive the decoder.
    std::span<uint8_t> span() { return {storage.data() + kGuard, storage.size() - 2 * kGuard}; }
    bool CanariesIntact() const {
        // Checks both guards from the outside inwards. With n = 8 the storage has 40 bytes, and
        // the last step looks at 15 and 24, the direct neighbours of the usable bytes 16 to 23.
        for (size_t i = 0; i < kGuard; ++i) {
            if (storage[i] != kCanary || storage[storage.size() - 1 - i] != kCanary) return false;
        }
        return true;
    }
    static constexpr size_t kGuard = 16;
    std::vector<uint8_t> storage;
};

struct Decoded {
    int error;
    Bytes bytes;  // with the check bytes
};

// Feeds every byte and collects finished frames; stops at an end-of-read mark when asked.
std::vector<Decoded> DecodeAll(FrameDecoder& d, std::span<uint8_t> buf, const Bytes& wire,
                               bool* saw_end_of_read = nullptr) {
    std::vector<Decoded> out;
    for (uint8_t b : wire) {
        const frame::DecodeEvent ev = d.Feed(b);
        if (ev.status == DecodeStatus::kEndOfRead && saw_end_of_read) *saw_end_of_read = true;
        if (ev.status == DecodeStatus::kFrameDone) {
            // Failed frames are collected too, with whatever length the event reports.
            out.push_back(
                {ev.error, Bytes(buf.begin(), buf.begin() + static_cast<long>(ev.length))});
        }
    }
    return out;
}

// Needs at least two bytes, so it suits frames that decoded without error; a shorter one would
// give an invalid range.
Bytes WithoutCheck(const Bytes& b) {
    return Bytes(b.begin(), b.end() - 2);
}

TEST(Fcs16, TableAndUaCheckValue) {
    EXPECT_EQ(fcs16::TableEntry(0), 0);
    EXPECT_EQ(fcs16::TableEntry(1), 4489);
    const Bytes ua = {0x01, 0x37};
    EXPECT_EQ(fcs16::Compute(ua), 0x53A3);
    const Bytes with_check = {0x01, 0x37, 0xA3, 0x53};
    // Running the sum over the data and its own check bytes ends in one fixed value, which lets a
    // receiver test a frame without separating the two. The check 0x53A3 is sent low byte first,
    // as A3 53.
    EXPECT_EQ(fcs16::Update(fcs16::kInit, with_check), fcs16::kGood);
    EXPECT_EQ(fcs16::kGood, 61624);
}

TEST(Fcs16, KnownCheckOfAsciiDigits) {
    // The usual check value of the X.25 CRC over "123456789".
    const Bytes digits = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(fcs16::Compute(digits), 0x906E);
}

TEST(FrameEncode, UaFromAddressOneHasTheKnownWireForm) {
    const Bytes ua = {0x01, 0x37};
    // Five fill bytes as asked for by the second argument, the start flag C0, the two data bytes,
    // the check A3 53 and the end flag C1.
    const Bytes expected = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0x01, 0x37, 0xA3, 0x53, 0xC1};
    EXPECT_EQ(frame::EncodeFrame(ua, 5), expected);
}

TEST(FrameEncode, FlagBytesInDataAreStuffed) {
    struct Case {
        uint8_t data;
        Bytes stuffed;
    };
    // A flag or escape byte is sent as 7D followed by the byte with bit 0x20 flipped: C0 becomes
    // 7D E0. The second row holds bytes that must stay as they are, since 5D and E0 mean something
    // special only after 7D, and the fill byte FF has no meaning within a frame.
    const Case cases[] = {
        {0x7D, {0x7D, 0x5D}}, {0xC0, {0x7D, 0xE0}}, {0xC1, {0x7D, 0xE1}},
        {0x5D, {0x5D}},       {0xE0, {0xE0}},       {0xFF, {0xFF}},
    };
    for (const Case& c : cases) {
        const Bytes link = {0x02, c.data};
        const Bytes wire = frame::EncodeFrame(link, 0);
        ASSERT_GE(wire.size(), 2 + c.stuffed.size());
        // Without fill bytes, the start flag is at 0 and the address 02 at 1, so the stuffed data
        // begins at 2.
        EXPECT_EQ(Bytes(wire.begin() + 2, wire.begin() + 2 + static_cast<long>(c.stuffed.size())),
                  c.stuffed)
            << int(c.data);
    }
}

// Finds a three-byte link frame whose check sequence has `value` as its low or high byte.
std::optional<Bytes> FrameWithCheckByte(uint8_t value, bool low) {
    // Tries the 65536 frames that begin with 01 and returns the first match. The caller asserts
    // that there is one.
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned b = 0; b < 256; ++b) {
            const Bytes f = {0x01, static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
            const uint16_t fcs = fcs16::Compute(f);
            if ((low ? fcs & 0xFF : fcs >> 8) == value) return f;
        }
    }
    return std::nullopt;
}

TEST(FrameEncode, CheckBytesEqualToFlagsAreStuffedAndDecodeBack) {
    for (uint8_t value : {uint8_t{0x7D}, uint8_t{0xC0}, uint8_t{0xC1}}) {
        for (bool low : {true, false}) {
            const std::optional<Bytes> f = FrameWithCheckByte(value, low);
            ASSERT_TRUE(f);
            // The check bytes are produced by the encoder itself and not given as data, so the
            // test shows that stuffing is applied to them as well.
            const Bytes wire = frame::EncodeFrame(*f, 0);
            // Between the flags no raw flag byte may appear, and the escape only as an escape.
            for (size_t i = 1; i + 1 < wire.size(); ++i) {
                EXPECT_NE(wire[i], 0xC0);
                EXPECT_NE(wire[i], 0xC1);
            }
            // A decoder that took a check byte for a flag would end the frame early, so the way
            // back is tested too.
            GuardedBuffer buf(64);
            FrameDecoder d(buf.span());
            const auto frames = DecodeAll(d, buf.span(), wire);
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_EQ(frames[0].error, frame::kFrameOk);
            EXPECT_EQ(WithoutCheck(frames[0].bytes), *f);
        }
    }
}

TEST(FrameDecode, RoundTripOfEveryByteValue) {
    Bytes link = {0x01, 0x03, 0x01, 0x00};
    for (unsigned v = 0; v < 256; ++v) link.push_back(static_cast<uint8_t>(v));
    const Bytes wire = frame::EncodeFrame(link, 5);
    // Exactly the largest permitted frame, and the guards show that nothing is written beyond it.
    GuardedBuffer buf(frame::kMaxFrameBytes);
    FrameDecoder d(buf.span());
    const auto frames = DecodeAll(d, buf.span(), wire);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].error, frame::kFrameOk);
    EXPECT_EQ(WithoutCheck(frames[0].bytes), link);
    EXPECT_TRUE(buf.CanariesIntact());
}

TEST(FrameDecode, MalformedFramesGiveTheirErrorCodes) {
    struct Case {
        const char* what;
        Bytes wire;
        int error;
    };
    // The shortest good frame here has four bytes between its flags, so three are too few. A start
    // flag inside a frame ends it with an error, even straight after an escape, but repeated start
    // flags with no data between them are harmless.
    const Case cases[] = {
        {"three bytes only", {0xC0, 0x01, 0x37, 0xA3, 0xC1}, frame::kFrameTooShort},
        {"empty", {0xC0, 0xC1}, frame::kFrameTooShort},
        {"start flag inside", {0xC0, 0x01, 0x37, 0xC0}, frame::kFrameStartInside},
        {"start flag after escape", {0xC0, 0x7D, 0xC0}, frame::kFrameStartInside},
        {"two escapes", {0xC0, 0x01, 0x7D, 0x7D}, frame::kFrameDoubleEscape},
        {"escape before end", {0xC0, 0x01, 0x37, 0xA3, 0x53, 0x7D, 0xC1}, frame::kFrameEscapeAtEnd},
        {"bad check", {0xC0, 0x01, 0x37, 0xA3, 0x54, 0xC1}, frame::kFrameBadCheck},
        {"good", {0xC0, 0x01, 0x37, 0xA3, 0x53, 0xC1}, frame::kFrameOk},
        {"repeated start flags", {0xC0, 0xC0, 0xC0, 0x01, 0x37, 0xA3, 0x53, 0xC1}, frame::kFrameOk},
    };
    for (const Case& c : cases) {
        // A new buffer and decoder for each case, so that the state left by one error cannot hide
        // or cause the next.
        GuardedBuffer buf(64);
        FrameDecoder d(buf.span());
        const auto frames = DecodeAll(d, buf.span(), c.wire);
        ASSERT_EQ(frames.size(), 1u) << c.what;
        EXPECT_EQ(frames[0].error, c.error) << c.what;
        // After an error the decoder must wait for a new start flag, or the following bytes would
        // be added to the broken frame.
        EXPECT_FALSE(d.InFrame()) << c.what;
        EXPECT_TRUE(buf.CanariesIntact()) << c.what;
    }
}

TEST(FrameDecode, TooLargeForBuffer_ReportsTooLongWithoutOverrun) {
    GuardedBuffer buf(8);
    FrameDecoder d(buf.span());
    // 20 bytes and 2 check bytes make 22 for a buffer of 8. The decoder reports one error and
    // keeps the first 8.
    const Bytes link(20, 0x11);
    const auto frames = DecodeAll(d, buf.span(), frame::EncodeFrame(link, 0));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].error, frame::kFrameTooLong);
    EXPECT_EQ(frames[0].bytes.size(), 8u);
    EXPECT_TRUE(buf.CanariesIntact());
}

TEST(FrameDecode, TooLargeForBuffer_DecodesNextFrame) {
    GuardedBuffer buf(8);
    FrameDecoder d(buf.span());
    bool end_of_read = false;
    auto first = DecodeAll(d, buf.span(), frame::EncodeFrame(Bytes(20, 0x11), 0), &end_of_read);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].error, frame::kFrameTooLong);
    // The tail of the long frame ends outside a frame: the caller drops the rest of that read.
    EXPECT_TRUE(end_of_read);
    const Bytes ua = {0x01, 0x37};
    // Uses the same decoder and buffer on purpose: the overflow must leave nothing behind that
    // spoils a good frame.
    auto next = DecodeAll(d, buf.span(), frame::EncodeFrame(ua, 5));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].error, frame::kFrameOk);
    EXPECT_EQ(WithoutCheck(next[0].bytes), ua);
    EXPECT_TRUE(buf.CanariesIntact());
}

TEST(FrameDecode, LongestFrameFitsAndOneMoreByteDoesNot) {
    GuardedBuffer buf(frame::kMaxFrameBytes + 10);  // a larger buffer does not raise the limit
    FrameDecoder d(buf.span());
    // With the check bytes added this is exactly kMaxFrameBytes. The second frame below is one
    // byte longer and must fail, although the buffer has 10 bytes to spare.
    const Bytes fits(frame::kMaxFrameBytes - frame::kCheckBytes, 0x42);
    auto a = DecodeAll(d, buf.span(), frame::EncodeFrame(fits, 0));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].error, frame::kFrameOk);
    EXPECT_EQ(a[0].bytes.size(), frame::kMaxFrameBytes);
    const Bytes too_long(frame::kMaxFrameBytes - 1, 0x42);
    auto b = DecodeAll(d, buf.span(), frame::EncodeFrame(too_long, 0));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].error, frame::kFrameTooLong);
    EXPECT_TRUE(buf.CanariesIntact());
}

TEST(FrameDecode, GarbageBetweenFramesIsIgnored) {
    const Bytes f1 = {0x01, 0x00, 0x00, 0x02, 0x7D, 0xC0};
    const Bytes f2 = {0x02, 0xB1};
    // Noise with an escape byte, which has no effect outside a frame: if it were remembered, the
    // start flag that follows would be misread. C0 and C1 are left out, since these do mean
    // something there.
    Bytes wire = {0x00, 0x12, 0xFF, 0x7D, 0x55};
    const Bytes e1 = frame::EncodeFrame(f1, 5);
    wire.insert(wire.end(), e1.begin(), e1.end());
    wire.insert(wire.end(), {0x99, 0x7D, 0x7D, 0xFF, 0x00});
    const Bytes e2 = frame::EncodeFrame(f2, 0);
    wire.insert(wire.end(), e2.begin(), e2.end());
    GuardedBuffer buf(64);
    FrameDecoder d(buf.span());
    const auto frames = DecodeAll(d, buf.span(), wire);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(WithoutCheck(frames[0].bytes), f1);
    EXPECT_EQ(WithoutCheck(frames[1].bytes), f2);
    EXPECT_EQ(frames[1].error, frame::kFrameOk);
}

TEST(FrameDecode, EndFlagOutsideAFrameMarksEndOfRead) {
    GuardedBuffer buf(16);
    FrameDecoder d(buf.span());
    EXPECT_EQ(d.Feed(0x33).status, DecodeStatus::kNeedMore);
    EXPECT_EQ(d.Feed(0xC1).status, DecodeStatus::kEndOfRead);
}

// The decoder keeps its state between calls, so a frame may be cut anywhere.
TEST(FrameDecode, FrameSplitAtEveryByteBoundaryDecodesTheSame) {
    const Bytes link = {0x01, 0x05, 0x00, 0x03, 0x7D, 0xC0, 0xC1};
    const Bytes wire = frame::EncodeFrame(link, 5);
    // Includes both ends, where one part is empty, and the cuts between an escape and the byte it
    // protects, where the decoder has to remember the escape until the next call.
    for (size_t cut = 0; cut <= wire.size(); ++cut) {
        GuardedBuffer buf(64);
        FrameDecoder d(buf.span());
        auto a =
            DecodeAll(d, buf.span(), Bytes(wire.begin(), wire.begin() + static_cast<long>(cut)));
        auto b = DecodeAll(d, buf.span(), Bytes(wire.begin() + static_cast<long>(cut), wire.end()));
        a.insert(a.end(), b.begin(), b.end());
        // Both parts together must give one frame, so neither an early end nor a repeated report
        // would pass.
        ASSERT_EQ(a.size(), 1u) << "cut at " << cut;
        EXPECT_EQ(a[0].error, frame::kFrameOk) << "cut at " << cut;
        EXPECT_EQ(WithoutCheck(a[0].bytes), link) << "cut at " << cut;
    }
}

TEST(LinkSequence, WrapsFromFifteenToOneAndNeverTakesZero) {
    EXPECT_EQ(NextLinkSequence(1), 2);
    EXPECT_EQ(NextLinkSequence(14), 15);
    EXPECT_EQ(NextLinkSequence(15), 1);
    EXPECT_TRUE(IsNextLinkSequence(15, 1));
    EXPECT_TRUE(IsNextLinkSequence(3, 4));
    EXPECT_FALSE(IsNextLinkSequence(15, 0));
    EXPECT_FALSE(IsNextLinkSequence(3, 3));  // a duplicate
    EXPECT_FALSE(IsNextLinkSequence(3, 5));
    EXPECT_FALSE(IsNextLinkSequence(15, 16));
    uint8_t n = 1;
    // Fifteen numbers make a full round, so 30 steps from 1 go round twice and end at 1 again; a
    // skipped or additional number would end elsewhere.
    for (int i = 0; i < 30; ++i) {
        n = NextLinkSequence(n);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 15);
    }
    EXPECT_EQ(n, 1);
}

}  // namespace
