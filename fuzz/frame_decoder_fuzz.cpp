// Arbitrary byte streams, cut into arbitrary reads, through the frame decoder and the receiver.
// Checks: no write outside the caller's buffers, frame lengths within bounds, every good frame
// encodes and decodes back to itself, and the receiver's counters stay consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "linkengine/transport/frame_codec.h"
#include "linkengine/transport/frame_receiver.h"

namespace {

constexpr uint8_t kCanary = 0x5A;
constexpr size_t kGuard = 32;

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckGuards(const std::vector<uint8_t>& storage) {
    for (size_t i = 0; i < kGuard; ++i) {
        Check(storage[i] == kCanary);
        Check(storage[storage.size() - 1 - i] == kCanary);
    }
}

void CheckRoundTrip(const uint8_t* data, size_t length) {
    const std::vector<uint8_t> link(data, data + length - frame::kCheckBytes);
    const std::vector<uint8_t> wire = frame::EncodeFrame(link, 5);
    std::vector<uint8_t> buf(frame::kMaxFrameBytes);
    frame::FrameDecoder d(buf);
    int frames = 0;
    for (uint8_t b : wire) {
        const frame::DecodeEvent ev = d.Feed(b);
        Check(ev.status != frame::DecodeStatus::kEndOfRead);
        if (ev.status == frame::DecodeStatus::kFrameDone) {
            ++frames;
            Check(ev.error == frame::kFrameOk && ev.length == length);
            for (size_t i = 0; i < length; ++i) Check(buf[i] == data[i]);
        }
    }
    Check(frames == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks a small buffer for the plain decoder, to reach its length limit.
    const size_t small = 4 + data[0] % 61;
    std::vector<uint8_t> small_storage(small + 2 * kGuard, kCanary);
    frame::FrameDecoder small_decoder(std::span<uint8_t>(small_storage.data() + kGuard, small));

    std::vector<uint8_t> storage(frame::kReceiveBufferBytes + 2 * kGuard, kCanary);
    frame::FrameReceiver receiver(
        std::span<uint8_t>(storage.data() + kGuard, frame::kReceiveBufferBytes));
    const uint8_t* const buffer_begin = storage.data() + kGuard;
    const uint8_t* const buffer_end = buffer_begin + frame::kReceiveBufferBytes;

    std::vector<uint8_t> held;
    size_t pos = 1;
    while (pos < size || !held.empty()) {
        // Each read: a control byte gives its length (and whether the frames are released late).
        std::vector<uint8_t> chunk = held;
        held.clear();
        bool keep_entries = false;
        if (pos < size) {
            const uint8_t control = data[pos++];
            keep_entries = (control & 0x80) != 0;
            const size_t n = std::min<size_t>(1 + (control & 0x3F), size - pos);
            chunk.insert(chunk.end(), data + pos, data + pos + n);
            pos += n;
            for (size_t i = 0; i < n; ++i) {
                const frame::DecodeEvent ev = small_decoder.Feed(data[pos - n + i]);
                Check(ev.length <= small);
            }
        }

        receiver.BeginTurn();
        const frame::FrameReceiver::FeedResult r = receiver.Feed(chunk);
        Check(r.consumed <= chunk.size());
        if (!r.end_of_read && r.consumed < chunk.size()) {
            Check(receiver.full());
            held.assign(chunk.begin() + static_cast<long>(r.consumed), chunk.end());
        }
        Check(receiver.in_use() <= frame::kBufferFrames);

        for (int index = receiver.TakeNext(); index != 0; index = receiver.TakeNext()) {
            const frame::FrameEntry* e = receiver.Entry(index);
            Check(e != nullptr);
            if (!e->in_use) continue;
            Check(e->length <= frame::kMaxFrameBytes);
            Check(e->data >= buffer_begin && e->data + e->length <= buffer_end);
            if (e->error == frame::kFrameOk) {
                Check(e->length > 3);
                CheckRoundTrip(e->data, e->length);
            }
            if (!keep_entries) receiver.Release(index);
        }
        // Entries kept past the turn are dropped by the next BeginTurn once the buffer is full;
        // give up held input that cannot make progress.
        if (keep_entries && !held.empty() && receiver.full() && receiver.in_use() == 0)
            held.clear();
    }
    CheckGuards(storage);
    CheckGuards(small_storage);
    return 0;
}
