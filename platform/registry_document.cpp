#include "platform/registry_document.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace plat::reg {

namespace {

constexpr std::array<std::string_view, 4> kRootNames = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                        "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names compare without case in ASCII; other characters compare exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 1 to 8 hex digits, nothing else.
std::optional<uint32_t> ParseHex32(std::string_view s) {
    if (s.empty() || s.size() > 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    return v;
}

void AppendUtf8(std::string* out, uint32_t cp) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// UTF-16LE (without its mark) to UTF-8; lone surrogates become U+FFFD, an odd last byte is
// dropped.
std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) |
               (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(&out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(&out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

// Length of the UTF-8 sequence at s[i] and its code point; malformed input gives (1, U+FFFD).
std::pair<size_t, uint32_t> DecodeUtf8(std::string_view s, size_t i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if (c < 0x80) return {1, c};
    size_t need = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    if (need == 0 || i + need >= s.size()) return {1, 0xFFFD};
    uint32_t v = c & (0x3F >> need);
    for (size_t k = 1; k <= need; ++k) {
        uint8_t t = static_cast<uint8_t>(s[i + k]);
        if ((t & 0xC0) != 0x80) return {1, 0xFFFD};
        v = (v << 6) | (t & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (v < kMin[need] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return {1, 0xFFFD};
    return {need + 1, v};
}

// UTF-8 to UTF-16LE; malformed sequences become U+FFFD.
std::string Utf8ToUtf16Le(std::string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    auto put = [&](uint32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    };
    for (size_t i = 0; i < s.size();) {
        auto [len, cp] = DecodeUtf8(s, i);
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            put(0xD800 + (cp >> 10));
            put(0xDC00 + (cp & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

std::string Escape(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    for (char c : s) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// Reads a quoted text starting at s[0] == '"'; \\ and \" are escapes, any other backslash stays
// as it is. Returns the decoded text and the position after the closing quote.
std::optional<std::pair<std::string, size_t>> ReadQuoted(std::string_view s) {
    std::string out;
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return std::make_pair(std::move(out), i + 1);
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
            out.push_back(s[++i]);
            continue;
        }
        out.push_back(c);
    }
    return std::nullopt;
}

bool HasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// "name"=data or @=data. nullopt for anything else, including the deletion form "name"=-.
struct ValueLine {
    std::string name;
    std::string data;
};
std::optional<ValueLine> ParseValueLine(std::string_view line) {
    std::string_view s = Trim(line);
    ValueLine v;
    size_t pos = 0;
    if (!s.empty() && s[0] == '@') {
        pos = 1;
    } else if (!s.empty() && s[0] == '"') {
        auto q = ReadQuoted(s);
        if (!q) return std::nullopt;
        v.name = std::move(q->first);
        pos = q->second;
    } else {
        return std::nullopt;
    }
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    if (pos >= s.size() || s[pos] != '=') return std::nullopt;
    ++pos;
    std::string_view data = Trim(s.substr(pos));
    if (data.empty() || data == "-") return std::nullopt;
    v.data = std::string(data);
    return v;
}

// Hex bytes "01,02,\<newline>  03"; nullopt when malformed.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view s) {
    std::vector<uint8_t> out;
    std::string token;
    bool any = false;
    auto flush = [&]() -> bool {
        auto v = ParseHex32(token);
        if (!v || token.size() > 2) return false;
        out.push_back(static_cast<uint8_t>(*v));
        token.clear();
        return true;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (IsBlank(c) || c == '\r' || c == '\n') continue;
        if (c == '\\') {
            // Only a continuation at the end of a line.
            size_t j = i + 1;
            while (j < s.size() && (IsBlank(s[j]) || s[j] == '\r')) ++j;
            if (j < s.size() && s[j] != '\n') return std::nullopt;
            i = j;
            continue;
        }
        any = true;
        if (c == ',') {
            if (!flush()) return std::nullopt;
        } else {
            token.push_back(c);
        }
    }
    if (any && !flush()) return std::nullopt;
    return out;
}

std::optional<Value> DecodeData(std::string_view data) {
    data = Trim(data);
    Value v;
    if (!data.empty() && data[0] == '"') {
        auto q = ReadQuoted(data);
        if (!q || !Trim(data.substr(q->second)).empty()) return std::nullopt;
        v.type = kTypeString;
        v.data.assign(q->first.begin(), q->first.end());
        v.data.push_back(0);
        return v;
    }
    if (StartsWithNoCase(data, "dword:")) {
        auto n = ParseHex32(Trim(data.substr(6)));
        if (!n) return std::nullopt;
        v.type = kTypeDword;
        for (int i = 0; i < 4; ++i) v.data.push_back(static_cast<uint8_t>(*n >> (8 * i)));
        return v;
    }
    std::string_view bytes;
    if (StartsWithNoCase(data, "hex:")) {
        v.type = kTypeBinary;
        bytes = data.substr(4);
    } else if (StartsWithNoCase(data, "hex(")) {
        size_t close = data.find(')');
        if (close == std::string_view::npos || close + 1 >= data.size() || data[close + 1] != ':')
            return std::nullopt;
        auto t = ParseHex32(data.substr(4, close - 4));
        if (!t) return std::nullopt;
        v.type = *t;
        bytes = data.substr(close + 2);
    } else {
        return std::nullopt;
    }
    auto parsed = ParseHexBytes(bytes);
    if (!parsed) return std::nullopt;
    v.data = std::move(*parsed);
    return v;
}

bool PathEquals(std::span<const std::string> a, std::span<const std::string> b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameName);
}

bool PathStartsWith(std::span<const std::string> path, std::span<const std::string> prefix) {
    return path.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), path.begin(), SameName);
}

std::string SectionHeader(Root root, std::span<const std::string> path) {
    std::string h = "[";
    h += RootName(root);
    for (const auto& c : path) h += "\\" + c;
    h += "]";
    return h;
}

std::string ValueLineText(std::string_view name, std::string_view data) {
    std::string line = name.empty() ? std::string("@") : "\"" + Escape(name) + "\"";
    line += "=";
    line += data;
    return line;
}

bool IsBlankLine(std::string_view s) {
    return Trim(s).empty();
}

bool StartsEntry(std::string_view line) {
    std::string_view t = Trim(line);
    return !t.empty() && (t[0] == '"' || t[0] == '@' || t[0] == '[' || t[0] == ';');
}

}  // namespace

std::optional<Root> RootFromName(std::string_view name, bool ignore_case) {
    for (size_t i = 0; i < kRootNames.size(); ++i) {
        if (ignore_case ? SameName(name, kRootNames[i]) : name == kRootNames[i])
            return static_cast<Root>(i);
    }
    return std::nullopt;
}

std::string_view RootName(Root root) {
    return kRootNames[static_cast<size_t>(root)];
}

std::optional<uint32_t> Value::AsDword() const {
    if (type != kTypeDword || data.size() != 4) return std::nullopt;
    return static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
           (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
}

std::optional<std::string> Value::AsString() const {
    if (type != kTypeString && type != kTypeExpandString) return std::nullopt;
    std::string s(data.begin(), data.end());
    if (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    if (path.empty()) return parts;
    size_t start = 0;
    while (true) {
        size_t end = path.find('\\', start);
        std::string_view part =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty()) return std::nullopt;
        parts.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

void Document::AddLine(Section* section, std::string_view line) {
    Entry e;
    e.line = std::string(line);
    if (section && section->understood) {
        if (auto v = ParseValueLine(line)) {
            e.is_value = true;
            e.name = std::move(v->name);
            e.data = std::move(v->data);
            // A later line for the same name wins, as it would when the file is imported.
            for (auto& old : section->entries) {
                if (old.is_value && SameName(old.name, e.name)) {
                    old = std::move(e);
                    return;
                }
            }
        }
    }
    if (section) {
        section->entries.push_back(std::move(e));
    } else {
        preamble_.push_back(std::move(e.line));
    }
}

Document Document::Parse(std::string_view bytes) {
    Document doc;
    doc.preamble_.clear();
    std::string text;
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
        static_cast<uint8_t>(bytes[1]) == 0xFE) {
        doc.encoding_ = Encoding::kUtf16Le;
        text = Utf16LeToUtf8(bytes.substr(2));
    } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        doc.encoding_ = Encoding::kUtf8Bom;
        text = std::string(bytes.substr(3));
    } else {
        text = std::string(bytes);
    }

    std::vector<std::string_view> lines;
    std::string_view rest = text;
    size_t first_nl = rest.find('\n');
    if (first_nl != std::string_view::npos) doc.crlf_ = first_nl > 0 && rest[first_nl - 1] == '\r';
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        // Files with LF endings keep any CR as part of the line, so it is written back.
        if (doc.crlf_ && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }

    size_t i = 0;
    if (!lines.empty() && (Trim(lines[0]) == kHeader5 || Trim(lines[0]) == kHeader4)) {
        doc.header_ = std::string(lines[0]);
        i = 1;
    }
    std::optional<size_t> current;  // index of the section the lines belong to
    for (; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        std::string_view t = Trim(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            Section s;
            s.header = std::string(line);
            std::string_view inner = t.substr(1, t.size() - 2);
            size_t bs = inner.find('\\');
            auto root = RootFromName(inner.substr(0, bs), true);
            auto path = SplitKeyPath(bs == std::string_view::npos ? std::string_view()
                                                                  : inner.substr(bs + 1));
            if (root && path && !(bs != std::string_view::npos && path->empty())) {
                s.understood = true;
                s.root = *root;
                s.path = std::move(*path);
                // A key written twice is one key: its lines join the first section.
                auto it =
                    std::find_if(doc.sections_.begin(), doc.sections_.end(), [&](const Section& o) {
                        return o.understood && o.root == s.root && PathEquals(o.path, s.path);
                    });
                if (it != doc.sections_.end()) {
                    current = static_cast<size_t>(it - doc.sections_.begin());
                    continue;
                }
            }
            doc.sections_.push_back(std::move(s));
            current = doc.sections_.size() - 1;
            continue;
        }
        // hex data runs on over lines ending with a backslash; a line that starts a value, a
        // section or a comment is never a continuation, so a stray backslash cannot swallow it.
        std::string joined(line);
        auto v = ParseValueLine(line);
        if (v && StartsWithNoCase(v->data, "hex")) {
            while (Trim(joined).back() == '\\' && i + 1 < lines.size() &&
                   !StartsEntry(lines[i + 1])) {
                joined += "\n";
                joined += lines[++i];
            }
        }
        doc.AddLine(current ? &doc.sections_[*current] : nullptr, joined);
    }
    return doc;
}

std::string Document::Serialize() const {
    const char* eol = crlf_ ? "\r\n" : "\n";
    std::string text;
    auto put = [&](std::string_view line) {
        // Continuation lines are held joined by "\n".
        size_t start = 0;
        while (true) {
            size_t nl = line.find('\n', start);
            text += line.substr(start, nl == std::string_view::npos ? nl : nl - start);
            text += eol;
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    };
    put(header_);
    for (const auto& l : preamble_) put(l);
    for (const auto& s : sections_) {
        put(s.header);
        for (const auto& e : s.entries) put(e.line);
    }
    switch (encoding_) {
        case Encoding::kUtf16Le:
            return "\xFF\xFE" + Utf8ToUtf16Le(text);
        case Encoding::kUtf8Bom:
            return "\xEF\xBB\xBF" + text;
        case Encoding::kUtf8:
            break;
    }
    return text;
}

const Document::Section* Document::FindSection(Root root, std::span<const std::string> path) const {
    for (const auto& s : sections_) {
        if (s.understood && s.root == root && PathEquals(s.path, path)) return &s;
    }
    return nullptr;
}

Document::Section* Document::FindSection(Root root, std::span<const std::string> path) {
    return const_cast<Section*>(std::as_const(*this).FindSection(root, path));
}

bool Document::KeyExists(Root root, std::span<const std::string> path) const {
    if (path.empty()) return true;
    return std::any_of(sections_.begin(), sections_.end(), [&](const Section& s) {
        return s.understood && s.root == root && PathStartsWith(s.path, path);
    });
}

std::vector<std::string> Document::SubKeys(Root root, std::span<const std::string> path) const {
    std::vector<std::string> out;
    for (const auto& s : sections_) {
        if (!s.understood || s.root != root || s.path.size() <= path.size() ||
            !PathStartsWith(s.path, path))
            continue;
        const std::string& name = s.path[path.size()];
        if (std::none_of(out.begin(), out.end(),
                         [&](const std::string& o) { return SameName(o, name); }))
            out.push_back(name);
    }
    return out;
}

std::vector<std::string> Document::ValueNames(Root root, std::span<const std::string> path) const {
    std::vector<std::string> out;
    if (const Section* s = FindSection(root, path)) {
        for (const auto& e : s->entries) {
            if (e.is_value) out.push_back(e.name);
        }
    }
    return out;
}

int Document::Query(Root root, std::span<const std::string> path, std::string_view name,
                    Value* out) const {
    const Section* s = FindSection(root, path);
    if (!s) return kNotFound;
    for (const auto& e : s->entries) {
        if (!e.is_value || !SameName(e.name, name)) continue;
        auto v = DecodeData(e.data);
        if (!v) return kInvalidData;
        if (out) *out = std::move(*v);
        return kOk;
    }
    return kNotFound;
}

Document::Section& Document::SectionFor(Root root, std::span<const std::string> path) {
    if (Section* s = FindSection(root, path)) return *s;
    // Keep a blank line between sections, as exports have.
    if (!sections_.empty()) {
        auto& prev = sections_.back().entries;
        if (prev.empty() || !IsBlankLine(prev.back().line)) prev.push_back(Entry{});
    } else if (preamble_.empty() || !IsBlankLine(preamble_.back())) {
        preamble_.emplace_back();
    }
    Section s;
    s.understood = true;
    s.root = root;
    s.path.assign(path.begin(), path.end());
    s.header = SectionHeader(root, path);
    sections_.push_back(std::move(s));
    return sections_.back();
}

void Document::CreateKey(Root root, std::span<const std::string> path) {
    if (!KeyExists(root, path)) SectionFor(root, path);
}

int Document::DeleteKey(Root root, std::span<const std::string> path) {
    if (path.empty()) return kInvalidParameter;
    auto first = std::remove_if(sections_.begin(), sections_.end(), [&](const Section& s) {
        return s.understood && s.root == root && PathStartsWith(s.path, path);
    });
    if (first == sections_.end()) return kNotFound;
    sections_.erase(first, sections_.end());
    return kOk;
}

int Document::SetData(Root root, std::span<const std::string> path, std::string_view name,
                      std::string data) {
    if (HasLineBreakOrNul(name)) return kInvalidParameter;
    for (const auto& c : path) {
        if (c.empty() || HasLineBreakOrNul(c) || c.find_first_of("[]") != std::string::npos)
            return kInvalidParameter;
    }
    Section& s = SectionFor(root, path);
    Entry e;
    e.is_value = true;
    e.name = std::string(name);
    e.data = std::move(data);
    e.line = ValueLineText(name, e.data);
    for (auto& old : s.entries) {
        if (old.is_value && SameName(old.name, name)) {
            e.name = old.name;  // the spelling already in the file stays
            e.line = ValueLineText(e.name, e.data);
            old = std::move(e);
            return kOk;
        }
    }
    // New values go after the last line that is not blank.
    auto pos = s.entries.end();
    while (pos != s.entries.begin() && !(pos - 1)->is_value && IsBlankLine((pos - 1)->line)) --pos;
    s.entries.insert(pos, std::move(e));
    return kOk;
}

int Document::SetDword(Root root, std::span<const std::string> path, std::string_view name,
                       uint32_t value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "dword:%08x", value);
    return SetData(root, path, name, buf);
}

int Document::SetString(Root root, std::span<const std::string> path, std::string_view name,
                        std::string_view text) {
    if (HasLineBreakOrNul(text)) return kInvalidParameter;
    return SetData(root, path, name, "\"" + Escape(text) + "\"");
}

int Document::SetBinary(Root root, std::span<const std::string> path, std::string_view name,
                        uint32_t type, std::span<const uint8_t> bytes) {
    char buf[32];
    if (type == kTypeBinary) {
        std::snprintf(buf, sizeof buf, "hex:");
    } else {
        std::snprintf(buf, sizeof buf, "hex(%x):", type);
    }
    std::string data = buf;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) data += (i % 25 == 0) ? ",\\\n  " : ",";
        std::snprintf(buf, sizeof buf, "%02x", bytes[i]);
        data += buf;
    }
    return SetData(root, path, name, std::move(data));
}

int Document::DeleteValue(Root root, std::span<const std::string> path, std::string_view name) {
    Section* s = FindSection(root, path);
    if (!s) return kNotFound;
    auto it = std::find_if(s->entries.begin(), s->entries.end(),
                           [&](const Entry& e) { return e.is_value && SameName(e.name, name); });
    if (it == s->entries.end()) return kNotFound;
    s->entries.erase(it);
    return kOk;
}

}  // namespace plat::reg
