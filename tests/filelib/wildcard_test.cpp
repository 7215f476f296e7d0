/*
 * Runs pattern and name pairs through hxr::WildcardMatch and compares the answers with a table,
 * then checks one costly pattern and the case folding of EqualsFolded on its own. The table
 * follows Windows habits: letters match without case, and a pattern that ends in a dot matches a
 * name that has none.
 */
#include "platform/wildcard.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool match;
};

TEST(WildcardTest, WindowsPatternRules) {
    const MatchCase cases[] = {
        {"*", "a.txt", true},
        {"*", "readme", true},
        {"*.*", "readme", true},  // "*.*" also matches names without a dot
        {"*.*", "a.b.c", true},
        {"*.txt", "A.TXT", true},  // without case
        {"*.txt", "a.txt.bak", false},
        {"*.TXT", "notes.txt", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "abbc", false},
        {"??", "ab", true},
        {"??", "abc", false},
        {"a.*", "a", true},
        {"a.*", "a.dat", true},
        {"a.*", "ab", false},
        {"*.", "readme", true},
        {"*.", "a.txt", false},
        {"data.dat", "DATA.DAT", true},
        {"data.dat", "data.da", false},
        {"*a*b*c", "xaxbxc", true},
        {"*a*b*c", "xaxcxb", false},
        {"", "", true},
        {"", "a", false},
        {"\xE3\x81\x82*", "\xE3\x81\x82.txt", true},  // multi-byte names are compared byte by byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hxr::WildcardMatch(c.pattern, c.name), c.match)
            << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
    }
}

// With 200 stars against 5000 letters, a matcher that tried every split for every star would not
// finish in practical time, so this test would hang rather than fail. The added "B" matches the
// pattern's "b" through folding.
TEST(WildcardTest, LongStarPatternStaysFast) {
    std::string pattern(200, '*');
    pattern += "b";
    std::string name(5000, 'a');
    EXPECT_FALSE(hxr::WildcardMatch(pattern, name));
    EXPECT_TRUE(hxr::WildcardMatch(pattern, name + "B"));
}

TEST(WildcardTest, FoldingIsAsciiOnly) {
    EXPECT_TRUE(hxr::EqualsFolded("ReadMe.TXT", "readme.txt"));
    EXPECT_FALSE(hxr::EqualsFolded("\xC3\x84", "\xC3\xA4"));  // Ä and ä stay different
    EXPECT_FALSE(hxr::EqualsFolded("ab", "abc"));
}

}  // namespace
