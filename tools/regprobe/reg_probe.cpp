/*
 * Resolves a backslash-separated path to a registry key or value and turns what it finds into a
 * number. Probe makes a working copy of the argument, ParsePath cuts that copy into root, key and
 * value name, and the store is then opened and queried with the pieces. The pieces are views into
 * the copy, so it has to outlive every use of them. When something fails, the store file is looked
 * at again just to word the reason; the returned code does not depend on that second look.
 */
#include "tools/regprobe/reg_probe.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string_view>

#include "platform/registry_store.h"

namespace regprobe {

namespace {

// Yields null instead of throwing, which lets Probe answer kNoMemory.
char* AllocateNothrow(size_t size) {
    return new (std::nothrow) char[size];
}

// The views borrow from the text handed to ParsePath and dangle once that buffer is freed.
// has_value decides whether a value is queried at all.
struct ParsedPath {
    plat::reg::Root root;
    std::string_view key;
    std::string_view value;  // empty: the path names the key alone
    bool has_value;
};

// Folds ASCII letters only ('A' 65 becomes 'a' 97); bytes outside A to Z, UTF-8 sequences
// included, must match exactly.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The number of the line in file that holds value `name` of key `section` ("ROOT\path"), or 0.
int ValueLine(const std::string& file, std::string_view section, std::string_view name) {
    std::ifstream in(file);
    const std::string header = "[" + std::string(section) + "]";
    // The closing quote and equals sign are part of the prefix, so looking for Port does not stop
    // at a line for Port2.
    const std::string start = "\"" + std::string(name) + "\"=";
    bool inside = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // Every section line sets the flag afresh: the next key's header ends the search area,
            // and a repeated header for the same key opens it again.
            inside = SameText(line, header);
        } else if (inside && line.size() >= start.size() &&
                   SameText(std::string_view(line).substr(0, start.size()), start)) {
            return number;
        }
    }
    return 0;
}

void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// Splits the working copy in place: root name, a run of backslashes, the sub-key path and,
// unless the text ends with a backslash, the value name after the last backslash.
int32_t ParsePath(char* text, size_t len, ParsedPath* out, std::string* why) {
    std::string_view all(text, len);
    size_t bs = all.find('\\');
    if (bs == std::string_view::npos) {
        Say(why, "expected ROOT\\KEY\\VALUE or ROOT\\KEY\\");
        return kBadArgument;
    }
    std::string_view root_name = all.substr(0, bs);
    // A run of backslashes after the root counts as one separator. Runs inside the key path are
    // kept as written.
    size_t pos = bs;
    while (pos < all.size() && all[pos] == '\\') ++pos;
    if (pos == all.size()) {
        Say(why, "no key after the root");
        return kBadArgument;
    }
    std::string_view rest = all.substr(pos);
    // rest holds at least one character here, because a path that ends after the root has already
    // been refused; back() relies on that.
    out->has_value = rest.back() != '\\';
    if (out->has_value) {
        size_t last = rest.rfind('\\');
        if (last == std::string_view::npos) {
            Say(why, "no key before the value name");
            return kBadArgument;
        }
        // For ROOT\A\B\V, rest is A\B\V and last is 3: the value becomes V, rest becomes A\B\, and
        // the trimming below leaves the key A\B.
        out->value = rest.substr(last + 1);
        rest = rest.substr(0, last + 1);
    }
    while (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
    if (rest.empty()) {
        Say(why, "no key before the value name");
        return kBadArgument;
    }
    out->key = rest;
    // Root names compare without case, as everywhere in the store.
    auto root = plat::reg::RootFromName(root_name, true);
    if (!root) {
        Say(why, "unknown root \"" + std::string(root_name) + "\"");
        return kBadArgument;
    }
    out->root = *root;
    return 0;
}

}  // namespace

int32_t Probe(std::span<const char* const> args) {
    return Probe(args, AllocateNothrow);
}

int32_t Probe(std::span<const char* const> args, Allocate allocate, std::string* why) {
    if (args.size() != 1 || args[0] == nullptr) {
        Say(why, "expected one argument, ROOT\\KEY\\VALUE or ROOT\\KEY\\");
        return kBadArgument;
    }
    const size_t len = std::strlen(args[0]);
    // The extra byte holds the terminating zero. The unique_ptr releases the buffer with delete[],
    // so a caller's allocate has to return memory from new[].
    std::unique_ptr<char[]> copy((allocate ? allocate : AllocateNothrow)(len + 1));
    if (!copy) {
        Say(why, "out of memory");
        return kNoMemory;
    }
    std::memcpy(copy.get(), args[0], len + 1);

    ParsedPath path{};
    if (int32_t rc = ParsePath(copy.get(), len, &path, why)) return rc;

    const std::string file = plat::reg::StorePath(path.root);
    const std::string section =
        std::string(plat::reg::RootName(path.root)) + "\\" + std::string(path.key);
    plat::reg::Key key;
    // All three reasons below give the same code. A missing store file is told apart from a
    // missing key by stat, since the person at the keyboard would look in different places.
    if (const int rc = plat::reg::OpenKey(path.root, path.key, &key); rc != plat::reg::kOk) {
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) {
            Say(why, "no store file " + file);
        } else if (rc == plat::reg::kNotFound || rc == plat::reg::kInvalidParameter) {
            Say(why, "no such key " + section + " in " + file);
        } else {
            Say(why, "cannot read " + file + ": " + std::strerror(rc));
        }
        return kKeyNotOpened;
    }
    if (!path.has_value) return 0;
    plat::reg::Value value;
    const std::string value_name = section + "\\" + std::string(path.value);
    if (const int rc = key.QueryValue(path.value, &value); rc != plat::reg::kOk) {
        // The value is there but its text cannot be decoded, so the message points at the line.
        // ValueLine's 0 leaves the number out, for example when the file changed in between.
        if (rc == plat::reg::kInvalidData) {
            const int line = ValueLine(file, section, path.value);
            Say(why, "malformed line" + (line > 0 ? " " + std::to_string(line) : std::string()) +
                         " in " + file + " (value " + value_name + ")");
        } else {
            Say(why, "no such value " + value_name + " in " + file);
        }
        return kValueNotRead;
    }
    // Another type gives 0 with no reason set, so a plain 0 does not prove that a DWORD was found.
    if (value.type != plat::reg::kTypeDword) return 0;
    // The value is read into an 8-byte buffer; a DWORD written in a hex form may be shorter
    // (the rest reads as zero) or longer (it does not fit).
    if (value.data.size() > 8) {
        Say(why, "value " + value_name + " is larger than 8 bytes");
        return kValueNotRead;
    }
    unsigned char buffer[8] = {};
    if (!value.data.empty()) std::memcpy(buffer, value.data.data(), value.data.size());
    // Lowest byte first: the data 2A 01 gives 42 + 256 = 298, the same as 2A 01 00 00. Bytes 4 to
    // 7 are accepted but do not count. The casts come before the shifts because a byte promoted to
    // int could overflow when shifted by 24.
    uint32_t number = static_cast<uint32_t>(buffer[0]) | (static_cast<uint32_t>(buffer[1]) << 8) |
                      (static_cast<uint32_t>(buffer[2]) << 16) |
                      (static_cast<uint32_t>(buffer[3]) << 24);
    // Large values turn negative: FF FF FF FF returns -1, the same number as kKeyNotOpened. A
    // caller that must tell them apart needs why, which stays untouched on success.
    return static_cast<int32_t>(number);
}

}  // namespace regprobe
