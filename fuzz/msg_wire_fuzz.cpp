// Packets from another process's message layer: decode, and for every accepted packet check
// that encoding it again gives the same bytes; the window socket table parser gets the same input
// as text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/msg_names.h"
#include "platform/msg_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so a read past the packet is caught.
    auto packet = std::make_unique<uint8_t[]>(size);
    if (size > 0) std::memcpy(packet.get(), data, size);
    if (const auto decoded = plat::msg::wire::Decode(packet.get(), size)) {
        const auto again = plat::msg::wire::Encode(*decoded);
        if (again.size() != size || std::memcmp(again.data(), packet.get(), size) != 0) {
            __builtin_trap();
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(packet.get()), size);
    for (uint32_t id : plat::msg::names::ParseSocketTable(text, "ns")) {
        if (id == 0) __builtin_trap();
    }
    return 0;
}
