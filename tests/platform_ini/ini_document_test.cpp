// The reading and writing rules of profile documents, one rule per case, on Windows-form (CRLF)
// fixtures.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>

#include "platform/ini_profile.h"

using plat::ini::ProfileDocument;

namespace {

struct ReadCase {
    const char* rule;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> want;
};

TEST(IniRead, EachRuleReadsAsTheProfileFunctionsDo) {
    using namespace std::string_literals;
    const ReadCase cases[] = {
        {"names without case", "[Main]\r\nKeyName=1\r\n", "mAIN", "KEYNAME", "1"},
        {"first section of a name", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "k", "1"},
        {"later section of a name unused", "[A]\r\nk=1\r\n[a]\r\nj=3\r\n", "A", "j", std::nullopt},
        {"first of equal keys", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        {"keys before any section", "k=1\r\n[A]\r\nx=2\r\n", "A", "k", std::nullopt},
        {"no section named empty", "k=1\r\n", "", "k", std::nullopt},
        {"comment", "[A]\r\n;k=1\r\n", "A", ";k", std::nullopt},
        {"comment after blanks", "[A]\r\n \t; k=1\r\n", "A", "; k", std::nullopt},
        {"key and value trimmed", "[A]\r\n \tk \t= \tv v\t \r\n", "A", "k", "v v"},
        {"value after the first =", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        {"blanks inside a key", "[A]\r\nmy key = v\r\n", "A", "MY KEY", "v"},
        {"double quotes off", "[A]\r\nk=\"v\"\r\n", "A", "k", "v"},
        {"single quotes off", "[A]\r\nk='v'\r\n", "A", "k", "v"},
        {"quotes off after trimming", "[A]\r\nk=  \" v \"  \r\n", "A", "k", " v "},
        {"one pair only", "[A]\r\nk=\"\"v\"\"\r\n", "A", "k", "\"v\""},
        {"unmatched quotes stay", "[A]\r\nk=\"v'\r\n", "A", "k", "\"v'"},
        {"a lone quote stays", "[A]\r\nk=\"\r\n", "A", "k", "\""},
        {"quote at one end stays", "[A]\r\nk=\"v\r\n", "A", "k", "\"v"},
        {"empty quotes", "[A]\r\nk=\"\"\r\n", "A", "k", ""},
        {"no inline comment", "[A]\r\nk=v ; note\r\n", "A", "k", "v ; note"},
        {"present empty value", "[A]\r\nk=\r\n", "A", "k", ""},
        {"blank value", "[A]\r\nk=  \t\r\n", "A", "k", ""},
        {"line without =", "[A]\r\nk\r\n", "A", "k", std::nullopt},
        {"line without a name", "[A]\r\n=v\r\n", "A", "", std::nullopt},
        {"LF line ends", "[A]\nk=v\nj=w\n", "A", "j", "w"},
        {"last line without end", "[A]\r\nk=v", "A", "k", "v"},
        {"CR before the end", "[A]\r\nk=v\r", "A", "k", "v"},
        {"lone CR is data", "[A]\r\nk=a\rb\r\nj=1\r\n", "A", "k", "a\rb"},
        {"header trimmed", "  [ A b ]  \r\nk=v\r\n", "a B", "k", "v"},
        {"header without ]", "[A\r\nk=v\r\n", "A", "k", "v"},
        {"text after ] ignored", "[A] x=1\r\nk=v\r\n", "A", "k", "v"},
        {"header ends a section", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", std::nullopt},
        {"NUL is data", "[A]\r\nk=a\0b\r\n"s, "A", "k", "a\0b"s},
        {"missing section", "[A]\r\nk=1\r\n", "B", "k", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        ProfileDocument doc = ProfileDocument::Parse(c.text);
        EXPECT_EQ(doc.Get(c.section, c.key), c.want) << c.rule;
        EXPECT_EQ(doc.GetString(c.section, c.key, "def"), c.want.value_or("def")) << c.rule;
    }
}

TEST(IniRead, IntegersFromLeadingDigitsWithWrap) {
    const struct {
        const char* line;
        int want;
    } cases[] = {
        {"k=12", 12},
        {"k=-12", -12},
        {"k=+5", 5},
        {"k=007", 7},
        {"k=12abc", 12},
        {"k=1 2", 1},
        {"k=abc", 0},
        {"k=-", 0},
        {"k=- 5", 0},
        {"k=0x10", 0},
        {"k=\"42\"", 42},
        {"k=2147483647", INT_MAX},
        {"k=2147483648", INT_MIN},
        {"k=4294967295", -1},
        {"k=4294967296", 0},
        {"k=4294967303", 7},
        {"k=", 99},    // a present empty value takes the default
        {"k=''", 99},  // as does one that is empty without its quotes
        {"j=1", 99},   // missing
    };
    for (const auto& c : cases) {
        ProfileDocument doc = ProfileDocument::Parse(std::string("[A]\r\n") + c.line + "\r\n");
        EXPECT_EQ(doc.GetInt("A", "k", 99), c.want) << c.line;
    }
}

TEST(IniRead, UnsignedReadsTheSameDigits) {
    ProfileDocument doc = ProfileDocument::Parse("[A]\r\nt=-1\r\nu=3000000000\r\ne=\r\n");
    EXPECT_EQ(doc.GetUnsigned("A", "t", 5), 4294967295u);
    EXPECT_EQ(doc.GetUnsigned("A", "u", 5), 3000000000u);
    EXPECT_EQ(doc.GetUnsigned("A", "e", 5), 5u);
    EXPECT_EQ(doc.GetUnsigned("A", "none", 4000000000u), 4000000000u);
    EXPECT_EQ(doc.GetInt("A", "u", 0), -1294967296);
}

TEST(IniRead, SectionsAndKeyNamesOfTheFirstSection) {
    ProfileDocument doc = ProfileDocument::Parse(
        "x=0\r\n[A]\r\nb=1\r\n;c=2\r\nB=3\r\nd\r\ne=\r\n[a]\r\nf=1\r\n[C]\r\n");
    EXPECT_TRUE(doc.HasSection("a"));
    EXPECT_TRUE(doc.HasSection("C"));
    EXPECT_FALSE(doc.HasSection(""));
    EXPECT_EQ(doc.KeyNames("A"), (std::vector<std::string>{"b", "e"}));
    EXPECT_TRUE(doc.KeyNames("C").empty());
    EXPECT_TRUE(doc.KeyNames("none").empty());
}

struct PutCase {
    const char* rule;
    const char* before;
    std::vector<std::array<const char*, 3>> puts;
    const char* after;
};

TEST(IniWrite, EachPutChangesOnlyItsLine) {
    const PutCase cases[] = {
        {"in place, spelling kept",
         "[Main]\r\nKeyName = old \r\nother=1\r\n",
         {{"MAIN", "keyname", "new"}},
         "[Main]\r\nKeyName = new\r\nother=1\r\n"},
        {"same value, line kept",
         "[A]\nk = 'v'  \n;c\n",
         {{"A", "k", "v"}},
         "[A]\r\nk = 'v'  \r\n;c\r\n"},
        {"empty value filled", "[A]\r\nk=\r\n", {{"A", "k", "1"}}, "[A]\r\nk=1\r\n"},
        {"value emptied", "[A]\r\nk=1\r\n", {{"A", "k", ""}}, "[A]\r\nk=\r\n"},
        {"new key after the section's last key",
         "[A]\r\nx=1\r\nnote\r\n; c\r\n\r\n[B]\r\ny=2\r\n",
         {{"a", "z", "3"}},
         "[A]\r\nx=1\r\nz=3\r\nnote\r\n; c\r\n\r\n[B]\r\ny=2\r\n"},
        {"new keys in put order",
         "[A]\r\nx=1\r\n\r\n",
         {{"A", "p", "1"}, {"A", "q", "2"}},
         "[A]\r\nx=1\r\np=1\r\nq=2\r\n\r\n"},
        {"new key after a header without keys",
         "[A]\r\n; c\r\n[B]\r\n",
         {{"A", "k", "v"}},
         "[A]\r\nk=v\r\n; c\r\n[B]\r\n"},
        {"new section at the end",
         "[A]\r\nx=1",
         {{"B", "k", "v"}, {"b", "j", "w"}},
         "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\nj=w\r\n"},
        {"new section after a blank line",
         "[A]\r\n\r\n",
         {{"B", "k", "v"}},
         "[A]\r\n\r\n[B]\r\nk=v\r\n"},
        {"new section in an empty file", "", {{"B", "k", "v"}}, "[B]\r\nk=v\r\n"},
        {"first section of a name",
         "[A]\r\n[a]\r\nk=1\r\n",
         {{"A", "k", "2"}},
         "[A]\r\nk=2\r\n[a]\r\nk=1\r\n"},
        {"first of equal keys",
         "[A]\r\nk=1\r\nK=2\r\n",
         {{"A", "K", "3"}},
         "[A]\r\nk=3\r\nK=2\r\n"},
        {"keys before any section untouched",
         "k=1\r\n[A]\r\n",
         {{"A", "k", "2"}},
         "k=1\r\n[A]\r\nk=2\r\n"},
        {"blanks at the ends quoted",
         "[A]\r\nk=1\r\n",
         {{"A", "k", " v "}},
         "[A]\r\nk=\" v \"\r\n"},
        {"surrounding quotes quoted", "[A]\r\n", {{"A", "k", "'v'"}}, "[A]\r\nk=\"'v'\"\r\n"},
        {"unmatched quote as it is", "[A]\r\n", {{"A", "k", "\"v"}}, "[A]\r\nk=\"v\r\n"},
        {"line breaks become blanks",
         "[A]\r\nk=1\r\nj=2\r\n",
         {{"A", "k", "a\r\nb\n"}},
         "[A]\r\nk=\"a  b \"\r\nj=2\r\n"},
        {"an odd name already in the file",
         "[A\rB]\r\nk\rx=1\r\n",
         {{"A\rB", "K\rX", "2"}},
         "[A\rB]\r\nk\rx=2\r\n"},
        {"section name with ]", "[A]\r\n", {{"A]", "k", "v"}}, "[A]\r\n"},
        {"section name with a line break", "[A]\r\n", {{"A\nB", "k", "v"}}, "[A]\r\n"},
        {"section name with blanks at an end", "[A]\r\n", {{" A", "k", "v"}}, "[A]\r\n"},
        {"key with =", "[A]\r\n", {{"A", "k=x", "v"}}, "[A]\r\n"},
        {"key starting with ;", "[A]\r\n", {{"A", ";k", "v"}}, "[A]\r\n"},
        {"key starting with [", "[A]\r\n", {{"A", "[k", "v"}}, "[A]\r\n"},
        {"empty key", "[A]\r\n", {{"A", "", "v"}}, "[A]\r\n"},
        {"key with blanks at an end", "[A]\r\n", {{"A", "k ", "v"}}, "[A]\r\n"},
    };
    for (const PutCase& c : cases) {
        ProfileDocument doc = ProfileDocument::Parse(c.before);
        for (const auto& [section, key, value] : c.puts) doc.Put(section, key, value);
        EXPECT_EQ(doc.Serialize(), c.after) << c.rule;
    }
}

TEST(IniWrite, EveryValueReadsBackAsStored) {
    using namespace std::string_literals;
    const std::string values[] = {
        "",    " ",      "\t",    " a",        "a ",  "\"",  "'",   "\"\"",
        "''",  "'x'",    "\"x\"", "\"x'",      "\"x", "x\"", "a=b", "; not a comment",
        "[x]", "日本語", "a\0b"s, "  \"q\"  ",
    };
    for (const std::string& v : values) {
        ProfileDocument doc = ProfileDocument::Parse("[A]\r\nk=old\r\n");
        doc.Put("A", "k", v);
        doc.Put("A", "new", v);
        ProfileDocument again = ProfileDocument::Parse(doc.Serialize());
        EXPECT_EQ(ProfileDocument::StoredValue(v), v);
        EXPECT_EQ(again.Get("A", "k"), v) << v;
        EXPECT_EQ(again.Get("A", "new"), v) << v;
        EXPECT_EQ(again.KeyNames("A"), (std::vector<std::string>{"k", "new"})) << v;
    }
}

TEST(IniWrite, LineBreaksAndInvalidBytesAreStoredInAReadableForm) {
    const struct {
        const char* value;
        const char* stored;
    } cases[] = {
        {"a\rb", "a b"}, {"a\nb", "a b"}, {"\r\n", "  "}, {"a\xff", "a?"}, {"\xe6\x97", "??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProfileDocument::StoredValue(c.value), c.stored);
        ProfileDocument doc = ProfileDocument::Parse("[A]\r\nj=1\r\n");
        doc.Put("A", "k", c.value);
        ProfileDocument again = ProfileDocument::Parse(doc.Serialize());
        EXPECT_EQ(again.Get("A", "k"), c.stored);
        EXPECT_EQ(again.Get("A", "j"), "1");
    }
}

TEST(IniWrite, ReparsedDocumentKeepsItsBytes) {
    const std::string text = "x=0\r\n; head\r\n[A]\r\n k = 1 \r\n junk\r\n[a]\r\nk=2\r\n\r\n";
    EXPECT_EQ(ProfileDocument::Parse(text).Serialize(), text);
    EXPECT_EQ(ProfileDocument::Parse("[A]\nk=1").Serialize(), "[A]\r\nk=1\r\n");
}

}  // namespace
