// Code pages: the local one (texts, file names and the C interface; UTF-8 unless HXR_ACP names
// another) and the wire one (texts exchanged with terminals; CP932 unless a setting or
// HXR_WIRE_CP chooses another). Conversions go through iconv; a character the target cannot hold
// and a byte sequence the source does not allow both become "?" and mark the result lossy.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat::cp {

// Code page names as iconv spells them; "932", "cp932" and "CP932" all name CP932, "65001" and
// "utf8" name UTF-8.
std::string Normalize(std::string_view name);

std::string LocalCp();
std::string WireCp();
// The settings' choice of wire code page; an empty name falls back to HXR_WIRE_CP / CP932.
void SetWireCp(std::string_view name);

struct Converted {
    std::string text;
    bool lossy = false;  // some characters became "?"
};

// nullopt when iconv knows one of the two code pages not.
std::optional<Converted> Convert(std::string_view from, std::string_view to, std::string_view text);

struct Converted16 {
    std::u16string text;
    bool lossy = false;
};
std::optional<Converted16> ToUtf16(std::string_view from, std::string_view text);
std::optional<Converted> FromUtf16(std::string_view to, std::u16string_view text);

// Shortcuts between the local and the wire code page.
std::optional<Converted> LocalToWire(std::string_view text);
std::optional<Converted> WireToLocal(std::string_view text);

// Whether `byte` starts a two-byte character in `cp` (CP932, CP936, CP949, CP950); false for
// UTF-8 and single-byte code pages. Scans that look for "\" must skip the byte after a lead
// byte: in CP932 it can be 0x5C.
bool IsLeadByte(std::string_view cp, unsigned char byte);

}  // namespace plat::cp
