#include "tools/regprobe/reg_probe.h"

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "platform/registry_store.h"

namespace regprobe {

namespace {

char* AllocateNothrow(size_t size) {
    return new (std::nothrow) char[size];
}

struct ParsedPath {
    plat::reg::Root root;
    std::string_view key;
    std::string_view value;  // empty: the path names the key alone
    bool has_value;
};

// Splits the working copy in place: root name, a run of backslashes, the sub-key path and,
// unless the text ends with a backslash, the value name after the last backslash.
int32_t ParsePath(char* text, size_t len, ParsedPath* out) {
    std::string_view all(text, len);
    size_t bs = all.find('\\');
    if (bs == std::string_view::npos) return kBadArgument;
    std::string_view root_name = all.substr(0, bs);
    size_t pos = bs;
    while (pos < all.size() && all[pos] == '\\') ++pos;
    if (pos == all.size()) return kBadArgument;
    std::string_view rest = all.substr(pos);
    out->has_value = rest.back() != '\\';
    if (out->has_value) {
        size_t last = rest.rfind('\\');
        if (last == std::string_view::npos) return kBadArgument;
        out->value = rest.substr(last + 1);
        rest = rest.substr(0, last + 1);
    }
    while (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
    if (rest.empty()) return kBadArgument;
    out->key = rest;
    auto root = plat::reg::RootFromName(root_name, false);
    if (!root) return kBadArgument;
    out->root = *root;
    return 0;
}

}  // namespace

int32_t Probe(std::span<const char* const> args) {
    return Probe(args, AllocateNothrow);
}

int32_t Probe(std::span<const char* const> args, Allocate allocate) {
    if (args.size() != 1 || args[0] == nullptr) return kBadArgument;
    const size_t len = std::strlen(args[0]);
    std::unique_ptr<char[]> copy(allocate(len + 1));
    if (!copy) return kNoMemory;
    std::memcpy(copy.get(), args[0], len + 1);

    ParsedPath path{};
    if (int32_t rc = ParsePath(copy.get(), len, &path)) return rc;

    plat::reg::Key key;
    if (plat::reg::OpenKey(path.root, path.key, &key) != plat::reg::kOk) return kKeyNotOpened;
    if (!path.has_value) return 0;
    plat::reg::Value value;
    if (key.QueryValue(path.value, &value) != plat::reg::kOk) return kValueNotRead;
    if (value.type != plat::reg::kTypeDword) return 0;
    // The value is read into an 8-byte buffer; a DWORD written in a hex form may be shorter
    // (the rest reads as zero) or longer (it does not fit).
    if (value.data.size() > 8) return kValueNotRead;
    unsigned char buffer[8] = {};
    if (!value.data.empty()) std::memcpy(buffer, value.data.data(), value.data.size());
    uint32_t number = static_cast<uint32_t>(buffer[0]) | (static_cast<uint32_t>(buffer[1]) << 8) |
                      (static_cast<uint32_t>(buffer[2]) << 16) |
                      (static_cast<uint32_t>(buffer[3]) << 24);
    return static_cast<int32_t>(number);
}

}  // namespace regprobe
