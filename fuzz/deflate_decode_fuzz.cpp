// Arbitrary deflate payloads into the decoder: the first byte gives the number of blocks (1 ... 8)
// and the rest is shared out evenly among them. Output is capped so a zip bomb cannot hang the
// target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "linkengine/session/byte_order.h"
#include "linkengine/session/data_block.h"

namespace {

constexpr uint64_t kMaxOutput = 1 << 20;

class CountingSink : public DataIterator {
  public:
    long Read(void*, long) override { return 0; }
    long Write(const void*, long len) override {
        written += static_cast<uint64_t>(len);
        return len;
    }
    uint64_t written = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4 * 0xFFFF) return 0;
    const size_t blocks = data[0] % 8 + 1;
    const size_t body = size - 1;
    const size_t share = body / blocks;

    TransDeflateData block;
    block.Clear();
    if (!block.Prepare(1, 16384)) return 0;
    CountingSink sink;
    for (size_t i = 0; i < blocks; ++i) {
        const size_t from = 1 + i * share;
        const size_t len = (i + 1 == blocks) ? size - from : share;
        if (len > 0xFFFF) return 0;
        std::vector<unsigned char> packet(10 + len);
        hxr::PutU16(packet.data(), kTypeTransDeflateData);
        hxr::PutU16(packet.data() + 2, static_cast<uint16_t>(i));
        hxr::PutU16(packet.data() + 4, static_cast<uint16_t>(len));
        for (size_t k = 0; k < len; ++k) packet[10 + k] = data[from + k];
        block.Deserialize(packet.data() + 2, packet.data() + packet.size());
        block.Attach(&sink);
        const uint64_t before = sink.written;
        const bool ok = block.Decode(kMaxOutput - sink.written);
        if (sink.written > kMaxOutput) std::abort();
        if (ok && block.GetCount() != sink.written - before) std::abort();
        if (!ok || !block.HasMore(0)) break;
    }
    return 0;
}
