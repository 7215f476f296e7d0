// How the bytes of a profile file become text: a byte-order mark decides, else text that is valid
// UTF-8 is taken as such, else the file is in the legacy code page.
#include <optional>

#include "platform/codepage.h"
#include "platform/ini_profile.h"

namespace plat::ini {

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at the start of s, 0 when there is none.
size_t SequenceLength(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (size_t i = 2; i < n; ++i) {
        if (!Continuation(b(i))) return 0;
    }
    return n;
}

std::string FromLegacy(std::string_view raw) {
    if (auto text = cp::Convert(cp::WireCp(), "UTF-8", raw)) return ToValidUtf8(text->text);
    if (auto text = cp::Convert("CP932", "UTF-8", raw)) return ToValidUtf8(text->text);
    return ToValidUtf8(raw);
}

}  // namespace

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        size_t n = SequenceLength(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        size_t n = SequenceLength(text);
        if (n == 0) {
            out.push_back('?');
            n = 1;
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    return out;
}

std::string DecodeFileBytes(std::string_view raw) {
    if (raw.starts_with(kUtf16LeMark)) {
        raw.remove_prefix(kUtf16LeMark.size());
        if (auto text = cp::Convert("UTF-16LE", "UTF-8", raw)) return ToValidUtf8(text->text);
        return ToValidUtf8(raw);
    }
    if (raw.starts_with(kUtf8Mark)) return ToValidUtf8(raw.substr(kUtf8Mark.size()));
    if (IsUtf8(raw)) return std::string(raw);
    return FromLegacy(raw);
}

}  // namespace plat::ini
