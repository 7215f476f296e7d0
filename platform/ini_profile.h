// Profile (ini) files with the rules an existing settings file was written for: sections and keys
// without case, the first of a name wins, values trimmed with one pair of quotes removed, integers
// read from their leading decimal digits, defaults for what is missing. A document keeps every
// line it read, so a write changes only the value it sets and leaves every other byte alone.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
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

    // Replaces the first matching key's value in place (its spelling and position kept), or
    // appends the key after the last key of its section, or appends the section at the end.
    void Put(std::string_view section, std::string_view key, std::string_view value);

    std::string Serialize() const;  // CRLF line ends

    struct Line;  // defined in the implementation

  private:
    std::vector<std::string> lines_;  // each without its line end
};

// A file's bytes as UTF-8: UTF-16LE with its byte-order mark, UTF-8 (with a mark or valid
// as it stands), else the legacy code page (plat::cp's wire code page).
std::string DecodeFileBytes(std::string_view raw);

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
// it over the file (mode and group of the old file kept; a new file gets 0664 less the umask).
// Returns 0 or a plat::SysError number; on failure the file is left as it was.
int SaveProfile(const std::string& path, std::span<const ProfilePut> puts);

}  // namespace plat::ini
