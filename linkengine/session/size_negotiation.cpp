#include "linkengine/session/size_negotiation.h"

#include <algorithm>

#include "linkengine/session/size_code.h"

namespace hxr {

namespace {

constexpr uint16_t kVersion512 = 0x200;
constexpr uint16_t kVersion256 = 0x100;

SizeAgreement Agreed(uint16_t version, uint32_t size, uint32_t min_size) {
    SizeAgreement a;
    a.version = version;
    a.size = static_cast<uint16_t>(std::min(size, kSessionBufferSize));
    a.ok = a.size != 0 && a.size >= min_size;
    return a;
}

}  // namespace

SizeAgreement AgreeAsServer(uint16_t size_field, uint16_t year, uint32_t session_max,
                            uint8_t baud_code, uint32_t min_size) {
    const uint32_t limit = std::min(session_max, kSessionBufferSize);
    const bool coded = IsSizeCode(size_field) || IsSizeCode(year);
    if (!coded) {
        SizeAgreement a =
            Agreed(kVersion256, std::min({uint32_t{size_field}, kByteCountLimit, limit}), min_size);
        a.answer = a.size;
        return a;
    }
    const uint16_t code = IsSizeCode(year) ? year : size_field;
    uint32_t size = std::min(SizeOfCode(code), limit);
    if (baud_code <= kSlowBaudCode) size = std::min(size, kSlowLinkSize);
    // The answer can only name powers of two: the session keeps to the one it names. Below 256
    // no code fits, which leaves a size the answer cannot express.
    const uint32_t named = SizeOfCode(EncodeSizeCode(size, baud_code));
    SizeAgreement a = Agreed(kVersion512, named <= size ? named : 0, min_size);
    a.answer = EncodeSizeCode(a.size, baud_code);
    return a;
}

SizeAgreement AgreeAsClient(uint16_t answer_field, uint32_t asked, uint32_t min_size) {
    if (IsSizeCode(answer_field)) return Agreed(kVersion512, SizeOfCode(answer_field), min_size);
    return Agreed(kVersion256, std::min(uint32_t{answer_field}, asked), min_size);
}

}  // namespace hxr
