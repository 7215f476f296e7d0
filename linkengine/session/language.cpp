#include "linkengine/session/language.h"

#include <cstdlib>
#include <string_view>

#include "platform/registry_store.h"

namespace hxr {

namespace {

constexpr std::string_view kLanguageKey = "SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1";

struct Text {
    int id;
    const char* text;
};

// 206 system parameter, 207 progress window caption, 208-210 its state texts.
constexpr Text kTexts[] = {
    {206, "ｼｽﾃﾑﾊﾟﾗﾒｰﾀ"},
    {207, "通信状況"},
    {208, "受信中..."},
    {209, "送信中..."},
    {210, "保存中..."},
    {10206, "System parameter"},
    {10207, "Communication progress"},
    {10208, "Receiving..."},
    {10209, "Sending..."},
    {10210, "Saving..."},
    {20206, "系统参数"},
    {20207, "通讯状况"},
    {20208, "接收中..."},
    {20209, "发送中..."},
    {20210, "保存中..."},
};

// "ja_JP.UTF-8" -> ("ja", "JP"); the code set and modifier are dropped.
struct LocaleName {
    std::string_view language;
    std::string_view territory;
};
LocaleName SplitLocale(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    size_t us = name.find_first_of("_-");
    if (us == std::string_view::npos) return {name, {}};
    return {name.substr(0, us), name.substr(us + 1)};
}

bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

uint32_t LcidOf(std::string_view locale) {
    auto [language, territory] = SplitLocale(locale);
    if (Same(language, "ja") || Same(language, "C") || Same(language, "POSIX"))
        return kLcidJapanese;
    if (Same(language, "zh")) {
        if (Same(territory, "SG")) return kLcidChineseSingapore;
        if (Same(territory, "TW")) return 1028;
        if (Same(territory, "HK")) return 3076;
        if (Same(territory, "MO")) return 5124;
        return kLcidChinese;
    }
    return kLcidEnglish;
}

}  // namespace

std::optional<uint32_t> RegistryLcid() {
    plat::reg::Key key;
    if (plat::reg::OpenKey(plat::reg::Root::kLocalMachine, kLanguageKey, &key) != plat::reg::kOk)
        return std::nullopt;
    plat::reg::Value value;
    if (key.QueryValue("LCID", &value) != plat::reg::kOk) return std::nullopt;
    return value.AsDword();  // a DWORD of exactly 4 bytes, nothing else
}

uint32_t LocaleLcid() {
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string_view v(value);
        // LANGUAGE is a list of preferences; the first counts.
        v = v.substr(0, v.find(':'));
        if (v.empty()) continue;
        return LcidOf(v);
    }
    return kLcidJapanese;
}

int LanguageOffsetFor(uint32_t lcid) {
    switch (lcid) {
        case kLcidJapanese:
            return kOffsetJapanese;
        case kLcidChinese:
        case kLcidChineseSingapore:
            return kOffsetChinese;
        default:
            return kOffsetEnglish;
    }
}

int ComputeLanguageOffset() {
    auto lcid = RegistryLcid();
    return LanguageOffsetFor(lcid ? *lcid : LocaleLcid());
}

int LanguageOffset() {
    static const int offset = ComputeLanguageOffset();
    return offset;
}

namespace {
// Chosen when the library is loaded, as the dialogs and texts are first needed from then on.
[[maybe_unused]] const int g_chosen_at_load = LanguageOffset();
}  // namespace

const char* LibraryText(int id) {
    for (const auto& t : kTexts) {
        if (t.id == id) return t.text;
    }
    return nullptr;
}

const char* LibraryTextFor(int base) {
    return LibraryText(base + LanguageOffset());
}

}  // namespace hxr
