// Sources, sinks and data patterns for the data-block tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "linkengine/session/byte_order.h"
#include "linkengine/session/data_block.h"
#include "linkengine/session/data_iterator.h"

namespace blocktest {

using Bytes = std::vector<unsigned char>;

// Reads from memory, at most `piece` bytes per call; can fail after a number of bytes.
class MemSource : public DataIterator {
  public:
    explicit MemSource(const Bytes& data, long piece = 1L << 30, long fail_after = -1)
        : data_(data), piece_(piece), fail_after_(fail_after) {}
    long Read(void* buf, long len) override {
        if (fail_after_ >= 0 && static_cast<long>(pos_) >= fail_after_) return -1;
        const long n = std::min({len, piece_, static_cast<long>(data_.size() - pos_)});
        if (n > 0) std::memcpy(buf, data_.data() + pos_, static_cast<size_t>(n));
        pos_ += static_cast<size_t>(n);
        return n;
    }
    long Write(const void*, long) override { return -1; }

  private:
    const Bytes& data_;
    size_t pos_ = 0;
    long piece_;
    long fail_after_;
};

// Collects what is written; refuses writes beyond `capacity` (a short write).
class MemSink : public DataIterator {
  public:
    explicit MemSink(size_t capacity = SIZE_MAX) : capacity_(capacity) {}
    long Read(void*, long) override { return 0; }
    long Write(const void* buf, long len) override {
        const size_t n = std::min(static_cast<size_t>(len), capacity_ - data.size());
        const auto* p = static_cast<const unsigned char*>(buf);
        data.insert(data.end(), p, p + n);
        return static_cast<long>(n);
    }
    Bytes data;

  private:
    size_t capacity_;
};

enum class Pattern { kRandom, kEqual, kText };

inline const char* PatternName(Pattern p) {
    switch (p) {
        case Pattern::kRandom:
            return "random";
        case Pattern::kEqual:
            return "equal";
        case Pattern::kText:
            return "text";
    }
    return "?";
}

inline Bytes MakeData(Pattern p, size_t size, uint32_t seed = 1) {
    Bytes out(size);
    std::mt19937 rng(seed);
    if (p == Pattern::kRandom) {
        for (auto& b : out) b = static_cast<unsigned char>(rng());
    } else if (p == Pattern::kEqual) {
        std::fill(out.begin(), out.end(), 0x5A);
    } else {
        // Lines of a listing: repeated words, numbers and runs of blanks.
        static const char* const kWords[] = {"FILE", "DATA",       "0001",     "        ", "\r\n",
                                             "LOG",  "==========", "terminal", "  ",       "12345"};
        std::string s;
        while (s.size() < size) s += kWords[rng() % 10];
        if (size) std::memcpy(out.data(), s.data(), size);
    }
    return out;
}

}  // namespace blocktest

namespace blocktest {

// One serialised packet per block.
using Packets = std::vector<Bytes>;

// Runs the sending side over `data`: packets of at most `capacity` bytes, each block's count
// taken off the remaining size, until the block says it is done. Fails the test when a block
// cannot be built or takes nothing while bytes remain.
inline Packets SendAll(TransData& sender, const Bytes& data, long capacity, long piece) {
    Packets packets;
    MemSource source(data, piece);
    sender.Clear();
    EXPECT_TRUE(sender.Prepare(0, static_cast<uint16_t>(std::min(capacity, 0xFFFFL))));
    sender.Attach(&source);
    uint64_t remaining = data.size();
    // Far more blocks than any sane encoding needs: stops a loop that never ends.
    const size_t max_blocks = data.size() + 16;
    while (sender.HasMore(remaining) && packets.size() < max_blocks) {
        Bytes buf(static_cast<size_t>(capacity));
        const long n = sender.Serialize(buf.data(), capacity);
        EXPECT_GT(n, 0);
        if (n <= 0) break;
        EXPECT_LE(n, capacity);
        EXPECT_EQ(n, sender.GetSize());
        EXPECT_LE(sender.GetCount(), remaining);
        if (sender.GetCount() > remaining) break;
        if (sender.GetType() == kTypeTransData && sender.GetCount() == 0) {
            ADD_FAILURE() << "plain block took nothing with " << remaining << " bytes left";
            break;
        }
        remaining -= sender.GetCount();
        buf.resize(static_cast<size_t>(n));
        packets.push_back(std::move(buf));
    }
    EXPECT_EQ(remaining, 0u);
    EXPECT_LT(packets.size(), max_blocks);
    return packets;
}

// Runs the receiving side over the packets into a sink: checks each header and the block
// numbers, decodes with the remaining size as limit, and returns the bytes produced.
inline Bytes ReceiveAll(TransData& receiver, const Packets& packets, uint64_t expected_size) {
    MemSink sink;
    receiver.Clear();
    EXPECT_TRUE(receiver.Prepare(1, 16384));
    uint64_t remaining = expected_size;
    uint16_t number = 0;
    for (const Bytes& p : packets) {
        EXPECT_EQ(hxr::GetU16(p.data()), receiver.GetType());
        receiver.Deserialize(p.data() + 2, p.data() + p.size());
        EXPECT_EQ(receiver.GetSize(), static_cast<long>(p.size()));
        EXPECT_EQ(receiver.GetBlockNumber(), number++);
        receiver.Attach(&sink);
        EXPECT_TRUE(receiver.Decode(remaining));
        EXPECT_LE(receiver.GetCount(), remaining);
        if (receiver.GetCount() > remaining) break;
        remaining -= receiver.GetCount();
    }
    EXPECT_EQ(remaining, 0u);
    return sink.data;
}

// A block packet built by hand.
inline Bytes MakePacket(uint16_t type, uint16_t number, const Bytes& payload, uint32_t count,
                        long announced = -1) {
    Bytes p(10);
    hxr::PutU16(p.data(), type);
    hxr::PutU16(p.data() + 2, number);
    hxr::PutU16(p.data() + 4,
                static_cast<uint16_t>(announced >= 0 ? announced : long(payload.size())));
    hxr::PutU32(p.data() + 6, count);
    p.insert(p.end(), payload.begin(), payload.end());
    return p;
}

}  // namespace blocktest
