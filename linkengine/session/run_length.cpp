#include "linkengine/session/run_length.h"

#include <algorithm>
#include <cstring>

long RunLengthData::GetSize() const {
    if (tag_ <= kMaxLiteral) return tag_ + 1;
    if (tag_ == kRunTag) return kRunChunkSize;
    return 0;
}

long RunLengthData::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (size == 0 || capacity < size) return 0;
    buf[0] = tag_;
    std::memcpy(buf + 1, body_.data(), static_cast<size_t>(size - 1));
    return size;
}

const unsigned char* RunLengthData::Deserialize(const unsigned char* pos,
                                                const unsigned char* end) {
    valid_ = false;
    pairs_ = 0;
    if (pos == nullptr || end <= pos) return pos;
    const uint8_t tag = pos[0];
    const long avail = end - pos;
    long size = 0;
    if (tag <= kMaxLiteral) {
        size = tag + 1;
    } else if (tag == kRunTag) {
        size = kRunChunkSize;
    } else {
        tag_ = tag;
        return pos;
    }
    if (avail < size) return pos;
    tag_ = tag;
    body_.fill(0);
    std::memcpy(body_.data(), pos + 1, static_cast<size_t>(size - 1));
    if (tag == kRunTag) {
        for (int i = 0; i < kMaxPairs; ++i) {
            const uint8_t count = body_[2 * i + 1];
            if (count == 0) break;
            if (count > kMaxRun) return pos;
            ++pairs_;
        }
    }
    valid_ = true;
    return pos + size;
}

void RunLengthData::SetLiteral(const unsigned char* bytes, uint8_t n) {
    tag_ = std::min(n, kMaxLiteral);
    body_.fill(0);
    if (tag_) std::memcpy(body_.data(), bytes, tag_);
    pairs_ = 0;
    valid_ = true;
}

void RunLengthData::BeginRuns() {
    tag_ = kRunTag;
    body_.fill(0);
    pairs_ = 0;
    valid_ = true;
}

void RunLengthData::AddRun(uint8_t value, uint8_t count) {
    if (tag_ != kRunTag || pairs_ >= kMaxPairs) return;
    body_[2 * pairs_] = value;
    body_[2 * pairs_ + 1] = count;
    ++pairs_;
}

long RunLengthData::ExpandedSize() const {
    if (!valid_) return -1;
    if (tag_ <= kMaxLiteral) return tag_;
    if (tag_ != kRunTag) return -1;
    long n = 0;
    for (int i = 0; i < pairs_; ++i) n += body_[2 * i + 1];
    return n;
}

long RunLengthData::Expand(unsigned char* out, long cap) const {
    const long n = ExpandedSize();
    if (n < 0 || n > cap) return -1;
    if (tag_ <= kMaxLiteral) {
        if (n) std::memcpy(out, body_.data(), static_cast<size_t>(n));
        return n;
    }
    long at = 0;
    for (int i = 0; i < pairs_; ++i) {
        const uint8_t count = body_[2 * i + 1];
        std::memset(out + at, body_[2 * i], count);
        at += count;
    }
    return at;
}

RunLengthEncoder& RunLengthEncoder::Shared() {
    thread_local RunLengthEncoder encoder;
    return encoder;
}

void RunLengthEncoder::Reset() {
    len_ = 0;
    pos_ = 0;
    ended_ = false;
}

bool RunLengthEncoder::Refill(DataIterator& source) {
    while (!ended_ && Remaining() < kRefillBelow) {
        const long rest = Remaining();
        if (pos_ > 0) {
            std::memmove(buf_.data(), buf_.data() + pos_, static_cast<size_t>(rest));
            pos_ = 0;
            len_ = rest;
        }
        const long room = kBufferSize - len_;
        const long n = source.Read(buf_.data() + len_, room);
        // A source that claims more than it was asked for is as broken as a failed one.
        if (n < 0 || n > room) return false;
        if (n == 0) ended_ = true;
        len_ += n;
    }
    if (len_ > 0) buf_[len_] = static_cast<unsigned char>(buf_[len_ - 1] + 1);
    return true;
}

long RunLengthEncoder::Next(DataIterator& source, RunLengthData& chunk) {
    if (!Refill(source)) {
        chunk.SetUnreadable();
        return -1;
    }
    const long rest = Remaining();
    if (rest == 0) return 0;
    const unsigned char* p = buf_.data() + pos_;
    if (rest <= RunLengthData::kMaxLiteral) {
        // Refill stops early only at the end of the source, so this is the final piece.
        chunk.SetLiteral(p, static_cast<uint8_t>(rest));
        pos_ = len_;
        return rest;
    }
    int differ = 0;
    for (int i = 0; i < kProbePairs; ++i) differ += p[i] != p[i + 1];
    if (differ > kLiteralAbove) {
        chunk.SetLiteral(p, RunLengthData::kMaxLiteral);
        pos_ += RunLengthData::kMaxLiteral;
        return RunLengthData::kMaxLiteral;
    }
    chunk.BeginRuns();
    long consumed = 0;
    for (int i = 0; i < RunLengthData::kMaxPairs; ++i) {
        if (!Refill(source)) {
            chunk.SetUnreadable();
            return -1;
        }
        if (Remaining() == 0) break;
        const unsigned char* q = buf_.data() + pos_;
        const unsigned char value = q[0];
        // The guard byte behind the data differs from the last byte, so no run leaves the data.
        long n = 1;
        while (n < RunLengthData::kMaxRun && q[n] == value) ++n;
        chunk.AddRun(value, static_cast<uint8_t>(n));
        pos_ += n;
        consumed += n;
    }
    return consumed;
}

namespace {

// Output is gathered per chunk group and written in large pieces.
constexpr long kExpandBuffer = 4096;
static_assert(kExpandBuffer >= RunLengthData::kMaxExpanded);

bool Flush(DataIterator& sink, const unsigned char* buf, long n) {
    return n == 0 || sink.Write(buf, n) == n;
}

}  // namespace

bool ExpandRunLength(const unsigned char* payload, long length, DataIterator& sink, uint64_t limit,
                     uint64_t& produced) {
    produced = 0;
    if (length < 0 || (length > 0 && payload == nullptr)) return false;
    unsigned char out[kExpandBuffer];
    long held = 0;
    RunLengthData chunk;
    const unsigned char* pos = payload;
    const unsigned char* end = payload + length;
    while (pos < end) {
        const unsigned char* next = chunk.Deserialize(pos, end);
        if (next == pos) return false;
        pos = next;
        const long n = chunk.ExpandedSize();
        if (static_cast<uint64_t>(n) > limit - produced - static_cast<uint64_t>(held)) {
            return false;
        }
        if (held + n > kExpandBuffer) {
            if (!Flush(sink, out, held)) return false;
            produced += static_cast<uint64_t>(held);
            held = 0;
        }
        held += chunk.Expand(out + held, kExpandBuffer - held);
    }
    if (!Flush(sink, out, held)) return false;
    produced += static_cast<uint64_t>(held);
    return true;
}
