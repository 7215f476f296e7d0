/*
 * Checks the session log byte by byte: a UTF-16LE file with one mark at its start, whatever code
 * page the incoming text is in. Each test works in a fresh temporary folder and reads the file
 * back, often while the log is still open, so output has to reach the file at once. Older files
 * are converted when opened, and a log that could not be opened drops its output silently.
 */
#include "linkengine/session/debug_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/session_log/test_env.h"

namespace fs = std::filesystem;

namespace {

// Builds the expected bytes low byte first, whatever the byte order of the machine: U+8868 becomes
// 68 88.
std::string Utf16(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

const std::string kMark("\xFF\xFE", 2);

class DebugLogFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // This must be a writable array, since mkdtemp puts the real name over the X characters.
        char tmpl[] = "/tmp/hxr_log_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "session.log").string();
        // With HXR_ACP unset, the texts passed to the log are read as UTF-8.
        env_.Set("HXR_ACP", nullptr);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    // Lists the whole folder, so that a temporary file left by a conversion shows up.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }

    ScopedEnv env_;
    fs::path dir_;
    std::string path_;
};

TEST_F(DebugLogFile, NewFileStartsWithTheMarkAndHoldsUtf16) {
    DebugLog log;
    log.Open(path_.c_str());
    ASSERT_TRUE(log.IsOpen());
    log.Output("mess[");
    log.OutputHex(0x1a2b);
    log.Output("](");
    log.Output(-5);
    log.Output(")表");
    log.LineFeed();
    // Written at once, before the log is closed.
    EXPECT_EQ(Read(), kMark + Utf16(u"mess[0x1a2b](-5)表\r\n"));
    log.Close();
    log.Open();  // the same path again: appended, one mark
    log.Output("x");
    EXPECT_EQ(Read(), kMark + Utf16(u"mess[0x1a2b](-5)表\r\nx"));
}

TEST_F(DebugLogFile, ResultsAndDates) {
    DebugLog log;
    log.Open(path_.c_str());
    // Each result brings its own pair of colons, which is why two in a row leave a double colon
    // between them.
    log.OutputResult(HXCOMM_TIMEOUT);
    log.OutputResult(HXCOMM_OK);
    EXPECT_EQ(Read(), kMark + Utf16(u":-312::OK:"));

    log.Close();
    fs::remove(path_);
    log.Open();
    log.OutputDate();
    std::string bytes = Read();
    ASSERT_EQ(bytes.substr(0, 2), kMark);
    std::string text;
    // Narrows the UTF-16 to plain chars for the regex. This loses nothing because each high byte
    // is first checked to be zero.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        ASSERT_EQ(bytes[i + 1], '\0');
        text.push_back(bytes[i]);
    }
    EXPECT_TRUE(std::regex_match(text, std::regex("\n\\[[0-9]{4}/[1-9][0-9]?/[1-9][0-9]?"
                                                  " [0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}\\] ")))
        << text;
}

TEST_F(DebugLogFile, OldFilesWithoutTheMarkAreConvertedInPlace) {
    struct Case {
        const char* name;
        const char* acp;
        std::string old_bytes;
        std::u16string kept;
    };
    const Case cases[] = {
        {"local UTF-8", nullptr, "old 表 line\r\n", u"old 表 line\r\n"},
        {"local CP932", "CP932", "old \x95\x5C line\r\n", u"old 表 line\r\n"},
        {"UTF-8 with its mark", "CP932", "\xEF\xBB\xBFold \xE8\xA1\xA8", u"old 表"},
        {"UTF-16LE that lost its mark", nullptr, Utf16(u"old 表"), u"old 表"},
        {"empty", nullptr, "", u""},
        {"already marked", nullptr, kMark + Utf16(u"old"), u"old"},
    };
    // A UTF-8 mark outranks the local code page: the third case is read as UTF-8 although HXR_ACP
    // says CP932. A marked file keeps its text as it is, and an empty one just gains the mark.
    for (const auto& c : cases) {
        ScopedEnv env;
        env.Set("HXR_ACP", c.acp);
        Write(c.old_bytes);
        DebugLog log;
        log.Open(path_.c_str());
        ASSERT_TRUE(log.IsOpen()) << c.name;
        log.Output("new");
        EXPECT_EQ(Read(), kMark + Utf16(c.kept) + Utf16(u"new")) << c.name;
        EXPECT_EQ(Files(), std::vector<std::string>{"session.log"}) << c.name;
    }
}

TEST_F(DebugLogFile, FailedConversionKeepsTheOldFileAndLogsNothing) {
    Write("old text");
    fs::create_directory(path_ + "_tmp__");  // the temporary file cannot be made
    DebugLog log;
    log.Open(path_.c_str());
    EXPECT_FALSE(log.IsOpen());
    log.Output("new");
    // The old bytes must be untouched even after an Output call, so nothing may be written to the
    // old file before its converted copy exists.
    EXPECT_EQ(Read(), "old text");
}

TEST_F(DebugLogFile, TextsAreCutAt259Characters) {
    DebugLog log;
    log.Open(path_.c_str());
    log.Output(std::string(300, 'a').c_str());
    // 300 characters are cut to 259, so the file holds 2 + 518 = 520 bytes.
    EXPECT_EQ(Read().size(), 2 + 2 * DebugLog::kMaxChars);
    // A character outside the basic plane is never cut in half.
    std::string text(258, 'b');
    text += "\xF0\x9F\x98\x80";
    log.Output(text.c_str());
    EXPECT_EQ(Read().size(), 2 + 2 * DebugLog::kMaxChars + 2 * 258);
}

TEST_F(DebugLogFile, NothingHappensWithoutAnOpenFile) {
    DebugLog never;
    never.Output("x");
    never.Output(1);
    never.OutputHex(1);
    never.OutputResult(HXCOMM_TIMEOUT);
    never.OutputDate();
    never.LineFeed();
    EXPECT_FALSE(never.IsOpen());

    DebugLog empty;
    empty.Open("");
    EXPECT_FALSE(empty.IsOpen());
    empty.Output("x");

    DebugLog closed;
    closed.Open(path_.c_str());
    closed.Output("a");
    closed.Close();
    closed.Output("b");
    closed.LineFeed();
    closed.Output(nullptr);
    EXPECT_EQ(Read(), kMark + Utf16(u"a"));
    EXPECT_EQ(Files(), std::vector<std::string>{"session.log"});
}

TEST_F(DebugLogFile, AMissingFolderMeansNoLog) {
    DebugLog log;
    // Open does not create the parent folder; it just leaves the log closed.
    log.Open((dir_ / "missing" / "x.log").c_str());
    EXPECT_FALSE(log.IsOpen());
    log.Output("x");
}

}  // namespace
