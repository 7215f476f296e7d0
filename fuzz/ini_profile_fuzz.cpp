// Profile files: any bytes decode to UTF-8 and parse; writing back and parsing again is stable;
// every listed key reads; a put value reads back after a round trip through the file form, and
// no other key of its section changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_profile.h"

namespace {

using plat::ini::ProfileDocument;

void Check(bool ok) {
    if (!ok) std::abort();
}

// A section name taken from the text, so that puts also land in existing sections.
std::string SectionFrom(std::string_view text, std::string_view fallback) {
    size_t open = text.find('[');
    if (open == std::string_view::npos) return std::string(fallback);
    size_t close = text.find(']', open);
    std::string name(text.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1));
    return ProfileDocument::ValidSectionName(name) ? name : std::string(fallback);
}

bool SameName(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)ProfileDocument::Parse(bytes).Serialize();  // raw bytes parse as well

    const std::string text = plat::ini::DecodeFileBytes(bytes);
    Check(plat::ini::IsUtf8(text));
    ProfileDocument doc = ProfileDocument::Parse(text);
    const std::string once = doc.Serialize();
    Check(ProfileDocument::Parse(once).Serialize() == once);

    const std::string section = SectionFrom(text, "Fuzz");
    const std::vector<std::string> keys = doc.KeyNames(section);
    std::vector<std::string> before;
    for (const std::string& key : keys) {
        auto value = doc.Get(section, key);
        Check(value.has_value());
        (void)doc.GetInt(section, key, 0);
        before.push_back(*value);
    }

    // Put the input's tail into the first key (an existing one when there is one) and a new one.
    const std::string value(bytes.substr(size > 24 ? size - 24 : 0));
    const std::string key = keys.empty() ? "Key" : keys.front();
    doc.Put(section, key, value);
    doc.Put(section, "NewKeyOfTheFuzzer", value);
    ProfileDocument again = ProfileDocument::Parse(doc.Serialize());
    const std::string stored = ProfileDocument::StoredValue(value);
    Check(again.Get(section, key) == stored);
    Check(again.Get(section, "newkeyofthefuzzer") == stored);
    for (size_t i = 1; i < keys.size(); ++i) {
        if (!SameName(keys[i], "NewKeyOfTheFuzzer"))
            Check(again.Get(section, keys[i]) == before[i]);
    }
    return 0;
}
