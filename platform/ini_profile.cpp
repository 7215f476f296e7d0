#include "platform/ini_profile.h"

#include <unordered_set>
#include <utility>

namespace plat::ini {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

enum class Kind { kOther, kSection, kKey };

struct Classified {
    Kind kind = Kind::kOther;
    std::string_view name;  // the section's or the key's name
};

Classified Classify(std::string_view line) {
    std::string_view s = Trim(line);
    if (s.empty() || s.front() == ';') return {};
    if (s.front() == '[') {
        s.remove_prefix(1);
        return {Kind::kSection, Trim(s.substr(0, s.find(']')))};
    }
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) return {};
    std::string_view key = Trim(s.substr(0, eq));
    if (key.empty()) return {};
    return {Kind::kKey, key};
}

// The value of a key line: all after the first "=", trimmed, one pair of matching quotes off.
std::string_view ValueOf(std::string_view line) {
    std::string_view v = Trim(line.substr(line.find('=') + 1));
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\'')) {
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

// The form of a stored value in the file: quoted when reading would strip its ends.
std::string Encode(std::string_view stored) {
    bool quote = !stored.empty() && (IsBlank(stored.front()) || IsBlank(stored.back()));
    if (stored.size() >= 2 && stored.front() == stored.back() &&
        (stored.front() == '"' || stored.front() == '\''))
        quote = true;
    if (!quote) return std::string(stored);
    std::string out;
    out.reserve(stored.size() + 2);
    out.append(1, '"').append(stored).append(1, '"');
    return out;
}

uint32_t LeadingNumber(std::string_view v) {
    size_t i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
    uint32_t n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10u + static_cast<uint32_t>(v[i] - '0');
    }
    return negative ? 0u - n : n;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

ProfileDocument ProfileDocument::Parse(std::string_view text) {
    ProfileDocument doc;
    Block* block = &doc.blocks_.front();
    bool indexed = false;  // whether the current block is the first of its name
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        Classified c = Classify(line);
        if (c.kind == Kind::kSection) {
            doc.blocks_.emplace_back();
            block = &doc.blocks_.back();
            block->keys_end = 1;
            indexed = doc.sections_.try_emplace(Fold(c.name), doc.blocks_.size() - 1).second;
        } else if (c.kind == Kind::kKey && indexed) {
            block->keys.try_emplace(Fold(c.name), block->lines.size());
            block->keys_end = block->lines.size() + 1;
        }
        block->lines.emplace_back(line);
    }
    return doc;
}

const ProfileDocument::Block* ProfileDocument::Find(std::string_view section) const {
    auto it = sections_.find(Fold(section));
    return it == sections_.end() ? nullptr : &blocks_[it->second];
}

const std::string* ProfileDocument::FindLine(std::string_view section, std::string_view key) const {
    const Block* block = Find(section);
    if (!block) return nullptr;
    auto it = block->keys.find(Fold(key));
    return it == block->keys.end() ? nullptr : &block->lines[it->second];
}

std::optional<std::string> ProfileDocument::Get(std::string_view section,
                                                std::string_view key) const {
    const std::string* line = FindLine(section, key);
    if (!line) return std::nullopt;
    return std::string(ValueOf(*line));
}

std::string ProfileDocument::GetString(std::string_view section, std::string_view key,
                                       std::string_view def) const {
    const std::string* line = FindLine(section, key);
    return std::string(line ? ValueOf(*line) : def);
}

int ProfileDocument::GetInt(std::string_view section, std::string_view key, int def) const {
    return static_cast<int>(GetUnsigned(section, key, static_cast<uint32_t>(def)));
}

uint32_t ProfileDocument::GetUnsigned(std::string_view section, std::string_view key,
                                      uint32_t def) const {
    const std::string* line = FindLine(section, key);
    if (!line) return def;
    std::string_view v = ValueOf(*line);
    return v.empty() ? def : LeadingNumber(v);
}

bool ProfileDocument::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

std::vector<std::string> ProfileDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const Block* block = Find(section);
    if (!block) return names;
    std::unordered_set<std::string> seen;
    for (const std::string& line : block->lines) {
        Classified c = Classify(line);
        if (c.kind == Kind::kKey && seen.insert(Fold(c.name)).second) names.emplace_back(c.name);
    }
    return names;
}

std::string ProfileDocument::StoredValue(std::string_view value) {
    std::string out = ToValidUtf8(value);
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

bool ProfileDocument::ValidSectionName(std::string_view name) {
    return !HasLineBreak(name) && Trim(name) == name && name.find(']') == std::string_view::npos;
}

bool ProfileDocument::ValidKeyName(std::string_view name) {
    return !name.empty() && !HasLineBreak(name) && Trim(name) == name &&
           name.find('=') == std::string_view::npos && name.front() != '[' && name.front() != ';';
}

void ProfileDocument::Put(std::string_view section, std::string_view key, std::string_view value) {
    const std::string stored = StoredValue(value);
    std::string folded_key = Fold(key);
    auto found = sections_.find(Fold(section));
    if (found != sections_.end()) {
        Block& block = blocks_[found->second];
        if (auto it = block.keys.find(folded_key); it != block.keys.end()) {
            std::string& line = block.lines[it->second];
            if (ValueOf(line) == stored) return;
            // Keep the key and the blanks after "=" as they were spelled.
            size_t start = line.find('=') + 1;
            while (start < line.size() && IsBlank(line[start])) ++start;
            line.replace(start, std::string::npos, Encode(stored));
            return;
        }
    }

    // New lines only for names that read back as written.
    if (!ValidKeyName(key)) return;
    if (found == sections_.end()) {
        if (!ValidSectionName(section)) return;
        std::vector<std::string>& last = blocks_.back().lines;
        if (!last.empty() && !Trim(last.back()).empty()) last.emplace_back();
        Block& block = blocks_.emplace_back();
        block.lines.push_back("[" + std::string(section) + "]");
        block.keys_end = 1;
        found = sections_.emplace(Fold(section), blocks_.size() - 1).first;
    }
    Block& block = blocks_[found->second];
    std::string line(key);
    line.append(1, '=').append(Encode(stored));
    block.lines.insert(block.lines.begin() + static_cast<std::ptrdiff_t>(block.keys_end),
                       std::move(line));
    block.keys.emplace(std::move(folded_key), block.keys_end);
    ++block.keys_end;
}

std::string ProfileDocument::Serialize() const {
    size_t size = 0;
    for (const Block& block : blocks_) {
        for (const std::string& line : block.lines) size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const Block& block : blocks_) {
        for (const std::string& line : block.lines) out.append(line).append("\r\n");
    }
    return out;
}

}  // namespace plat::ini
