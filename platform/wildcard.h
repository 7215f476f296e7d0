// File-name patterns as terminals and Windows hosts write them: "*" and "?", without case.
#pragma once

#include <string_view>

namespace hxr {

// ASCII-only case folding: names are compared byte for byte apart from A ... Z.
char FoldAscii(char c);
bool EqualsFolded(std::string_view a, std::string_view b);

// True when name matches pattern: "*" stands for any run of characters, "?" for exactly one,
// letters match without case. As on the terminals, a pattern ending in ".*" also matches names
// that lack that extension ("*.*" matches every name, "a.*" matches "a"), and a pattern ending
// in "." matches only names without a dot ("*." matches "readme" but not "a.txt").
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace hxr
