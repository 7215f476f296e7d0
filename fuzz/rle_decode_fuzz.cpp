// Arbitrary run-length blocks into the decoder: the first four bytes are the announced count,
// the rest is the payload. The sink checks the decoder never writes more than announced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "linkengine/session/byte_order.h"
#include "linkengine/session/data_block.h"

namespace {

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
    if (size < 4 || size > 0xFFFF) return 0;
    const uint32_t count = hxr::GetU32(data);
    const size_t payload = size - 4;
    std::vector<unsigned char> packet(10 + payload);
    hxr::PutU16(packet.data(), kTypeTransData);
    hxr::PutU16(packet.data() + 2, 0);
    hxr::PutU16(packet.data() + 4, static_cast<uint16_t>(payload));
    hxr::PutU32(packet.data() + 6, count);
    for (size_t i = 0; i < payload; ++i) packet[10 + i] = data[4 + i];

    TransData block;
    block.Deserialize(packet.data() + 2, packet.data() + packet.size());
    CountingSink sink;
    block.Attach(&sink);
    // The limit is the count itself on odd sizes and a smaller one on even sizes.
    const uint64_t limit = (size & 1) ? count : count / 2;
    const bool ok = block.Decode(limit);
    if (sink.written > count || sink.written > limit) std::abort();
    if (ok && sink.written != count) std::abort();
    return 0;
}
