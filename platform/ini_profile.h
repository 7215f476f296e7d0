// Profile (ini) files with the rules an existing settings file was written for: sections and keys
// without case, the first of a name wins, values trimmed with one pair of quotes removed, integers
// read from their leading decimal digits, defaults for what is missing. A document keeps every
// line it read, so a write changes only the value it sets and leaves every other byte alone.
//
// Line rules: a line ends at LF (a CR right before it, or before the end of the text, belongs to
// the line end; any other CR is data). After leading blanks and tabs, "[" starts a section header
// (the name runs to the first "]", or to the end of the line), ";" a comment, and a line with "="
// and a name before it is a key; any other line is kept but means nothing. Keys before the first
// section belong to none. Names compare with ASCII case folding.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat::ini {

// One parsed file, as UTF-8 text. Lines may end in LF or CRLF on input; output uses CRLF.
class ProfileDocument {
  public:
    static ProfileDocument Parse(std::string_view utf8_text);

    // The value of the first matching key of the first matching section; nullopt when missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view def) const;
    // Optional sign and leading decimal digits (the rest ignored; none gives 0), 32-bit wrap as
    // the profile functions do; a missing key or an empty value gives def.
    int GetInt(std::string_view section, std::string_view key, int def) const;
    // The same digits read as an unsigned 32-bit number ("-1" gives 4294967295).
    uint32_t GetUnsigned(std::string_view section, std::string_view key, uint32_t def) const;

    bool HasSection(std::string_view section) const;
    // The keys of the first section of the name, spelled as in the file, in file order, each
    // name once.
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Replaces the first matching key's value in place (its spelling and position kept), or
    // appends the key after the last key of its section, or appends the section at the end.
    // A line is rewritten only when the value read back would change. The value is written so
    // that Get returns StoredValue(value): quoted when blanks or quotes at its ends would be
    // lost. A new key or section whose name would not read back as written (see
    // ValidSectionName, ValidKeyName) is not added.
    void Put(std::string_view section, std::string_view key, std::string_view value);

    // What Get returns after Put(value): line breaks become blanks (a file line cannot hold
    // them) and bytes that are not UTF-8 become "?" (the file is written as UTF-8).
    static std::string StoredValue(std::string_view value);
    // Names that read back as written: no line break, no blank or tab at either end, a section
    // without "]", a key not empty, without "=" and not starting with "[" or ";".
    static bool ValidSectionName(std::string_view name);
    static bool ValidKeyName(std::string_view name);

    std::string Serialize() const;  // CRLF line ends

  private:
    // The lines from one section header to the next; the first block holds the lines before
    // any header and has no header line.
    struct Block {
        std::vector<std::string> lines;                // each without its line end
        std::unordered_map<std::string, size_t> keys;  // folded name -> line of its first key
        size_t keys_end = 0;  // where a new key goes: after the last key, else after the header
    };
    const Block* Find(std::string_view section) const;
    const std::string* FindLine(std::string_view section, std::string_view key) const;

    std::vector<Block> blocks_ = std::vector<Block>(1);
    std::unordered_map<std::string, size_t> sections_;  // folded name -> first block of the name
};

// A file's bytes as UTF-8: UTF-16LE with its byte-order mark, UTF-8 (with a mark or valid
// as it stands), else the legacy code page (plat::cp's wire code page). The result is always
// valid UTF-8 (what cannot be decoded becomes "?"), so a file written from it reads back as
// UTF-8.
std::string DecodeFileBytes(std::string_view raw);
bool IsUtf8(std::string_view text);
// Each byte that does not start a valid UTF-8 sequence becomes "?".
std::string ToValidUtf8(std::string_view text);

// One value to write.
struct ProfilePut {
    std::string section;
    std::string key;
    std::string value;
};

struct LoadResult {
    ProfileDocument doc;
    int error = 0;  // plat::SysError numbering; 0 when read (a missing file is an empty document
                    // with kErrFileNotFound)
};
LoadResult LoadProfile(const std::string& path);

// Saves the puts under an exclusive lock shared by every process that saves the file: re-reads
// the file, applies the puts in order, writes a temporary file beside it, fsyncs it and renames
// it over the file (mode and group of the old file kept; a new file gets 0664 less the umask;
// never writable by others). A save that changes no byte leaves the file alone. Returns 0 or a
// plat::SysError number; on failure the file is left as it was.
int SaveProfile(const std::string& path, std::span<const ProfilePut> puts);

}  // namespace plat::ini
