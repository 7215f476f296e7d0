// The language of the library's own dialog and texts, chosen once when the library is loaded:
// the locale id in the registry store (HKEY_LOCAL_MACHINE "SOFTWARE\VELDANE\HX\HX-RPA1_RPB1",
// value "LCID", a DWORD), else the user's locale. Texts and dialogs are found at their base
// number plus the language offset.
#pragma once

#include <cstdint>
#include <optional>

namespace hxr {

inline constexpr uint32_t kLcidJapanese = 1041;
inline constexpr uint32_t kLcidEnglish = 1033;
inline constexpr uint32_t kLcidChinese = 2052;  // PRC
inline constexpr uint32_t kLcidChineseSingapore = 4100;

inline constexpr int kOffsetJapanese = 0;
inline constexpr int kOffsetEnglish = 10000;
inline constexpr int kOffsetChinese = 20000;

// The "LCID" value of the store; nullopt when it is missing or not a 4-byte DWORD.
std::optional<uint32_t> RegistryLcid();
// The locale id of the user's interface language, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// (the first one set): ja 1041, zh_CN and plain zh 2052, zh_SG 4100, zh_TW 1028, zh_HK 3076,
// zh_MO 5124; none set, C or POSIX Japanese (1041), the product's home language; anything else
// English (1033). The application maps the locale the same way, so its screens and this
// library's progress window always speak the same language.
uint32_t LocaleLcid();
int LanguageOffsetFor(uint32_t lcid);
// Reads the store and the environment now.
int ComputeLanguageOffset();
// The offset chosen at load time, the same for the whole process.
int LanguageOffset();

// The library's texts by number (base number + offset), in UTF-8; null for an unknown number.
const char* LibraryText(int id);
// The text `base` in the process's language.
const char* LibraryTextFor(int base);

}  // namespace hxr
