#include "linkengine/session/data_block.h"

#include <algorithm>

#include "linkengine/session/byte_order.h"
#include "linkengine/session/debug_log.h"
#include "linkengine/session/trans_zipper.h"

namespace {

// The payload length is a u16.
constexpr long kMaxPayload = 0xFFFF;

// Received blocks are built in the message factory's 2336-byte response slot.
static_assert(sizeof(TransDeflateData) <= 2336);
static_assert(sizeof(TransData) == sizeof(TransDeflateData));

}  // namespace

TransData& TransData::SenderBlock(uint16_t type) {
    thread_local TransData plain;
    thread_local TransDeflateData deflate;
    return type == kTypeTransDeflateData ? static_cast<TransData&>(deflate) : plain;
}

long TransData::Finish(unsigned char* buf, long length, uint32_t count) {
    length_ = static_cast<uint16_t>(length);
    available_ = length_;
    count_ = count;
    payload_ = buf + kBlockHeaderSize;
    hxr::ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U16(length_);
    w.U32(count_);
    ++seq_;
    return kBlockHeaderSize + length;
}

long TransData::Serialize(unsigned char* buf, long capacity) {
    if (capacity < kMinCapacity || iter_ == nullptr) return 0;
    capacity = std::min(capacity, kBlockHeaderSize + kMaxPayload);
    RunLengthEncoder& encoder = RunLengthEncoder::Shared();
    unsigned char* payload = buf + kBlockHeaderSize;
    const long room = capacity - kBlockHeaderSize;
    // Below this mark the largest chunk still fits. At least one chunk goes into every block,
    // so the smallest capacity moves data too.
    const long mark = capacity - kMinCapacity;
    long length = 0;
    uint32_t count = 0;
    while (!encoder.Exhausted() && (length == 0 || length < mark)) {
        const long consumed = encoder.Next(*iter_, chunk_);
        if (consumed < 0) return HXCOMM_INCOMPLETE;
        if (consumed == 0) break;
        length += chunk_.Serialize(payload + length, room - length);
        count += static_cast<uint32_t>(consumed);
    }
    return Finish(buf, length, count);
}

const unsigned char* TransData::Deserialize(const unsigned char* pos, const unsigned char* end) {
    const size_t avail = (pos != nullptr && end > pos) ? static_cast<size_t>(end - pos) : 0;
    hxr::ByteReader r(pos, avail);
    seq_ = r.U16();
    length_ = r.U16();
    count_ = r.U32();
    payload_ = r.Cursor();
    available_ = static_cast<uint16_t>(std::min<size_t>(length_, r.Remaining()));
    return avail ? payload_ + available_ : pos;
}

void TransData::Dump(DebugLog& log) const {
    DumpHeader(log);
    log.Output(" no=");
    log.Output(static_cast<int>(seq_));
    log.Output(" len=");
    log.Output(static_cast<int>(length_));
    log.Output(" cnt=");
    log.Output(static_cast<int>(count_));
}

void TransData::Clear() {
    seq_ = 0;
    length_ = 0;
    available_ = 0;
    count_ = 0;
    iter_ = nullptr;
    payload_ = nullptr;
    source_ended_ = false;
}

bool TransData::Prepare(int direction, uint16_t max_send_size) {
    if (direction != 0 && direction != 1) return false;
    direction_ = direction;
    max_send_size_ = max_send_size;
    source_ended_ = false;
    if (direction == 0) RunLengthEncoder::Shared().Reset();
    return true;
}

bool TransData::HasMore(uint64_t remaining) const {
    return remaining > 0;
}

bool TransData::Decode(uint64_t limit) {
    if (iter_ == nullptr || !PayloadComplete() || count_ > limit) return false;
    uint64_t produced = 0;
    // The header's count bounds the output: a block never writes more than it announced.
    if (!ExpandRunLength(payload_, length_, *iter_, count_, produced)) return false;
    return produced == count_;
}

long TransDeflateData::Serialize(unsigned char* buf, long capacity) {
    if (capacity < kMinCapacity || iter_ == nullptr) return 0;
    capacity = std::min(capacity, kBlockHeaderSize + kMaxPayload);
    TransCompressor& zip = TransCompressor::Shared();
    if (!zip.IsOpen()) return 0;
    unsigned char* payload = buf + kBlockHeaderSize;
    const long room = capacity - kBlockHeaderSize;
    const long piece = max_send_size_ > 0
                           ? std::min<long>(max_send_size_, TransCompressor::kInputSize)
                           : TransCompressor::kInputSize;
    const uint64_t consumed_before = zip.Consumed();
    long length = 0;
    while (length < room && zip.IsOpen()) {
        bool ok = true;
        if (zip.Finishing()) {
            ok = zip.Finish(payload + length, room - length);
        } else if (zip.Pending()) {
            ok = zip.Drain(payload + length, room - length);
        } else if (!source_ended_) {
            const long n = iter_->Read(zip.Input(), piece);
            if (n < 0 || n > piece) {
                zip.EndStream();
                return HXCOMM_INCOMPLETE;
            }
            if (n == 0) {
                source_ended_ = true;
                continue;
            }
            ok = zip.Process(payload + length, room - length, zip.Input(), n);
        } else {
            ok = zip.Finish(payload + length, room - length);
        }
        if (!ok) {
            zip.EndStream();
            return 0;
        }
        length += zip.Produced();
    }
    return Finish(buf, length, static_cast<uint32_t>(zip.Consumed() - consumed_before));
}

bool TransDeflateData::Prepare(int direction, uint16_t max_send_size) {
    if (!TransData::Prepare(direction, max_send_size)) return false;
    return direction == 0 ? TransCompressor::Shared().BeginStream()
                          : TransUncompressor::Shared().BeginStream();
}

bool TransDeflateData::HasMore(uint64_t) const {
    return direction_ == 0 ? TransCompressor::Shared().IsOpen()
                           : TransUncompressor::Shared().IsOpen();
}

bool TransDeflateData::Decode(uint64_t limit) {
    TransUncompressor& unzip = TransUncompressor::Shared();
    if (!unzip.IsOpen()) return false;
    if (iter_ == nullptr || !PayloadComplete()) {
        unzip.EndStream();
        return false;
    }
    unsigned char* out = unzip.Output();
    const long cap = TransUncompressor::kOutputSize;
    uint64_t produced = 0;
    const unsigned char* in = payload_;
    long in_length = length_;
    for (;;) {
        const bool ok = unzip.Process(out, cap, in, in_length);
        in = nullptr;
        in_length = 0;
        const long n = unzip.Produced();
        if (!ok || static_cast<uint64_t>(n) > limit - produced ||
            (n > 0 && iter_->Write(out, n) != n)) {
            unzip.EndStream();
            return false;
        }
        produced += static_cast<uint64_t>(n);
        if (unzip.StreamEnded()) {
            // Nothing may follow the end of the transfer's stream.
            const bool clean = unzip.InputLeft() == 0;
            unzip.EndStream();
            if (!clean) return false;
            break;
        }
        if (unzip.InputLeft() == 0 && n < cap) break;
        if (n == 0) {
            // Input left but zlib cannot move: the stream is broken.
            unzip.EndStream();
            return false;
        }
    }
    count_ = static_cast<uint32_t>(produced);
    return true;
}
