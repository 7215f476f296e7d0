// Received packets through the message codec: the packet's own type code picks the class, the
// rest is decoded with the real end pointer, then sized, re-encoded, described and released.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "linkengine/session/debug_log.h"
#include "linkengine/session/message_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    MessageFactory::Reset();
    const auto type = static_cast<uint16_t>(data[0] | (data[1] << 8));
    CMessage* msg = MessageFactory::CreateMessage(type);
    if (!msg) return 0;

    // An exact-size copy, so a read past the packet is caught.
    auto packet = std::make_unique<unsigned char[]>(size);
    std::memcpy(packet.get(), data, size);
    const unsigned char* end = packet.get() + size;
    const unsigned char* after = msg->Deserialize(packet.get() + 2, end);
    if (after < packet.get() + 2 || after > end) __builtin_trap();

    const long need = msg->GetSize();
    if (need > 0 && need <= 16384) {
        std::vector<unsigned char> out(static_cast<size_t>(need));
        const long wrote = msg->Serialize(out.data(), need);
        if (wrote > need) __builtin_trap();
        if (need > 1 && msg->Serialize(out.data(), need - 1) > need - 1) __builtin_trap();
    }
    DebugLog closed;
    msg->Dump(closed);
    MessageFactory::ReleaseMessage(msg);
    return 0;
}
