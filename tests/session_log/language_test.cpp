/*
 * Checks how the language of the library's texts is chosen. A usable LCID in the registry store
 * comes first, then the locale variables, then Japanese; the LCID becomes an offset of 0, 10000 or
 * 20000 that is added to a text number. The fixture points HXR_REGISTRY at a file in a temporary
 * folder and unsets the locale variables, so the machine's own settings cannot affect a result.
 */
#include "linkengine/session/language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/session_log/test_env.h"

namespace fs = std::filesystem;

namespace {

class Language : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/hxr_lang_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // SetUp only names the store; the file does not exist until a test calls Store.
        store_ = (dir_ / "registry.reg").string();
        env_.Set("HXR_REGISTRY", store_.c_str());
        for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) env_.Set(v, nullptr);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The LCID line of the store, or no store at all for null.
    void Store(const char* lcid_line) {
        // The old store goes first, so a null line really leaves none behind.
        fs::remove(store_);
        if (!lcid_line) return;
        std::ofstream(store_, std::ios::binary)
            << "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1]\r\n"
            << lcid_line << "\r\n";
    }

    ScopedEnv env_;
    fs::path dir_;
    std::string store_;
};

TEST_F(Language, RegistryValueChoosesTheOffset) {
    struct Case {
        const char* line;
        int offset;
    };
    env_.Set("LANG", "ja_JP.UTF-8");  // what counts when the store has no usable value
    const Case cases[] = {
        {"\"LCID\"=dword:00000411", 0},          // 1041
        {"\"LCID\"=dword:00000804", 20000},      // 2052
        {"\"lcid\"=dword:00001004", 20000},      // 4100
        {"\"LCID\"=dword:00000409", 10000},      // 1033
        {"\"LCID\"=dword:00000407", 10000},      // German: English texts
        {"\"LCID\"=hex(4):04,08,00,00", 20000},  // a DWORD in the hex form
        {"\"LCID\"=\"2052\"", 0},                // a string is not accepted
        {"\"LCID\"=hex(4):04,08", 0},            // nor a short DWORD
        {"\"LCID\"=hex:04,08,00,00", 0},         // nor binary data
        {"\"Other\"=dword:00000804", 0},         // missing
        {nullptr, 0},                            // no store
    };
    // The hex(4) bytes are read low byte first: 04,08,00,00 is 0x0804, or 2052, which gives 20000.
    // Lines with an unusable value expect 0 because the lookup falls through to the Japanese LANG
    // set above.
    for (const auto& c : cases) {
        Store(c.line);
        EXPECT_EQ(hxr::ComputeLanguageOffset(), c.offset) << (c.line ? c.line : "no store");
    }
}

TEST_F(Language, LocaleWhenTheStoreHasNone) {
    struct Case {
        const char* var;
        const char* value;
        uint32_t lcid;
    };
    const Case cases[] = {
        {"LANG", "ja_JP.UTF-8", 1041},  {"LANG", "zh_CN.UTF-8", 2052},
        {"LANG", "zh_SG", 4100},        {"LANG", "zh_TW.UTF-8", 1028},
        {"LANG", "zh", 2052},           {"LANG", "en_US.UTF-8", 1033},
        {"LANG", "de_DE@euro", 1033},   {"LANG", "C", 1041},
        {"LANG", "POSIX", 1041},        {"LC_ALL", "C.UTF-8", 1041},
        {"LC_MESSAGES", "ja_JP", 1041}, {"LC_ALL", "zh_SG.GB2312", 4100},
        {"LANGUAGE", "zh_CN:ja", 2052}, {"LANG", "", 1041},
    };
    Store(nullptr);
    // The encoding after the dot is ignored, so zh_SG.GB2312 is still 4100. LANGUAGE may be a
    // list, whose first entry counts, and an empty value is treated like an unset one.
    for (const auto& c : cases) {
        // Scoped to one pass, so that a variable set for one case does not decide the next.
        ScopedEnv env;
        env.Set(c.var, c.value);
        EXPECT_EQ(hxr::LocaleLcid(), c.lcid) << c.var << "=" << c.value;
    }
    EXPECT_EQ(hxr::LocaleLcid(), 1041u);  // nothing set: Japanese
    // The earlier variable wins.
    ScopedEnv env;
    env.Set("LANG", "ja_JP.UTF-8");
    env.Set("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(hxr::LocaleLcid(), 2052u);
    // LANGUAGE beats LC_ALL, which has just beaten LANG. With no store, English then gives the
    // offset 10000.
    env.Set("LANGUAGE", "en");
    EXPECT_EQ(hxr::LocaleLcid(), 1033u);
    EXPECT_EQ(hxr::ComputeLanguageOffset(), 10000);
}

TEST_F(Language, TextsByNumberAndOffset) {
    EXPECT_STREQ(hxr::LibraryText(206), "ｼｽﾃﾑﾊﾟﾗﾒｰﾀ");
    // 206 + 10000 looks up text 10206. Languages that share an offset share their texts, as 2052
    // and 4100 do below.
    EXPECT_STREQ(hxr::LibraryText(206 + hxr::LanguageOffsetFor(1033)), "System parameter");
    EXPECT_STREQ(hxr::LibraryText(207 + hxr::LanguageOffsetFor(1033)), "Communication progress");
    EXPECT_STREQ(hxr::LibraryText(207 + hxr::LanguageOffsetFor(2052)), "通讯状况");
    EXPECT_STREQ(hxr::LibraryText(208 + hxr::LanguageOffsetFor(4100)), "接收中...");
    EXPECT_STREQ(hxr::LibraryText(209), "送信中...");
    EXPECT_STREQ(hxr::LibraryText(10210), "Saving...");
    // A number outside the table gives null, not an empty string, so callers have to check for it.
    EXPECT_EQ(hxr::LibraryText(211), nullptr);
    EXPECT_EQ(hxr::LibraryText(-1), nullptr);
    // The process keeps the offset it chose at load.
    const int chosen = hxr::LanguageOffset();
    // A store that now says Japanese must not change the offset already chosen; LibraryTextFor
    // goes on adding that one.
    Store("\"LCID\"=dword:00000411");
    EXPECT_EQ(hxr::LanguageOffset(), chosen);
    EXPECT_STREQ(hxr::LibraryTextFor(207), hxr::LibraryText(207 + chosen));
}

}  // namespace
