// One registry file in the registry export format, held in memory: parsed from bytes and written
// back to bytes. No I/O here, so the parser can be fed anything (tests, fuzzing).
//
// What it understands: the header line, "[ROOT\path]" sections, value lines "Name"=... and @=...
// whose data is a string, dword:, hex: or hex(N): (with "\" line continuations). Everything else
// (comments, deletion lines, sections of unknown roots, data forms it cannot decode) is kept as
// given and written back unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat::reg {

enum class Root : uint8_t { kClassesRoot, kCurrentUser, kLocalMachine, kUsers };

// The full root names ("HKEY_LOCAL_MACHINE", ...), compared exactly or without case.
std::optional<Root> RootFromName(std::string_view name, bool ignore_case);
std::string_view RootName(Root root);

// Value types, numbered as the registry numbers them.
inline constexpr uint32_t kTypeNone = 0;
inline constexpr uint32_t kTypeString = 1;
inline constexpr uint32_t kTypeExpandString = 2;
inline constexpr uint32_t kTypeBinary = 3;
inline constexpr uint32_t kTypeDword = 4;
inline constexpr uint32_t kTypeMultiString = 7;
inline constexpr uint32_t kTypeQword = 11;

// Results, in the system error numbering used throughout (see platform/sys_error.h).
inline constexpr int kOk = 0;
inline constexpr int kNotFound = 2;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidData = 13;
inline constexpr int kInvalidParameter = 87;

struct Value {
    uint32_t type = kTypeNone;
    // String values: the UTF-8 text with its terminating NUL. DWORD: 4 bytes, little-endian.
    // hex forms: the bytes as written.
    std::vector<uint8_t> data;

    std::optional<uint32_t> AsDword() const;
    std::optional<std::string> AsString() const;  // string and expandable string values
};

// Splits "A\B\C" into its components; empty components (leading, trailing or doubled
// backslashes) make the path invalid. An empty path names the root itself.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

class Document {
  public:
    // Never fails: lines it cannot read are kept as they are. Accepts UTF-8 (with or without a
    // byte-order mark) and UTF-16LE with its mark, CRLF or LF.
    static Document Parse(std::string_view bytes);
    // Writes in the encoding and line ending the file was read with (new files: UTF-8, CRLF).
    std::string Serialize() const;

    // Keys exist when they have a section of their own or one below them; the root always does.
    bool KeyExists(Root root, std::span<const std::string> path) const;
    std::vector<std::string> SubKeys(Root root, std::span<const std::string> path) const;
    std::vector<std::string> ValueNames(Root root, std::span<const std::string> path) const;
    // kOk, kNotFound (no such key or value) or kInvalidData (a data form that cannot be decoded).
    // The name "" is the default value (@).
    int Query(Root root, std::span<const std::string> path, std::string_view name,
              Value* out) const;

    void CreateKey(Root root, std::span<const std::string> path);
    // Removes the key with everything below it; kNotFound when it does not exist.
    int DeleteKey(Root root, std::span<const std::string> path);
    // Values are created together with their key. kInvalidParameter for a string holding a line
    // break, which the format cannot carry in a string value.
    int SetDword(Root root, std::span<const std::string> path, std::string_view name,
                 uint32_t value);
    int SetString(Root root, std::span<const std::string> path, std::string_view name,
                  std::string_view text);
    int SetBinary(Root root, std::span<const std::string> path, std::string_view name,
                  uint32_t type, std::span<const uint8_t> bytes);
    int DeleteValue(Root root, std::span<const std::string> path, std::string_view name);

  private:
    enum class Encoding : uint8_t { kUtf8, kUtf8Bom, kUtf16Le };

    struct Entry {
        bool is_value = false;
        std::string name;  // decoded value name ("" = default)
        std::string data;  // the text after "=", continuation lines joined by "\n"
        std::string line;  // lines kept as they are (continuations joined by "\n")
    };
    struct Section {
        bool understood = false;
        Root root = Root::kLocalMachine;
        std::vector<std::string> path;
        std::string header;  // the line as given, for sections it does not understand
        std::vector<Entry> entries;
    };

    Section* FindSection(Root root, std::span<const std::string> path);
    const Section* FindSection(Root root, std::span<const std::string> path) const;
    Section& SectionFor(Root root, std::span<const std::string> path);
    int SetData(Root root, std::span<const std::string> path, std::string_view name,
                std::string data);
    void AddLine(Section* section, std::string_view line);

    Encoding encoding_ = Encoding::kUtf8;
    bool crlf_ = true;
    std::string header_ = "Windows Registry Editor Version 5.00";
    std::vector<std::string> preamble_{""};  // lines between the header and the first section
    std::vector<Section> sections_;
};

}  // namespace plat::reg
