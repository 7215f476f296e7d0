#include "tools/common/result_text.h"

#include <strings.h>

#include <charconv>

#include "linkengine/records/result_name.h"

namespace hxtools {

namespace {

constexpr HXCOMM_RESULT kLowest = HXCOMM_NOTINITIALISED;

}  // namespace

std::string ResultText(HXCOMM_RESULT r) {
    const char* name = HxcommResultName(r);
    return std::string(name ? name : "unknown result") + " (" + std::to_string(r) + ")";
}

std::optional<HXCOMM_RESULT> ParseResult(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    if (parsed.ec == std::errc() && parsed.ptr == end) return value;
    const std::string wanted(text);
    for (HXCOMM_RESULT r = HXCOMM_OK; r >= kLowest; --r) {
        const char* name = HxcommResultName(r);
        if (name && strcasecmp(name, wanted.c_str()) == 0) return r;
    }
    return std::nullopt;
}

}  // namespace hxtools
