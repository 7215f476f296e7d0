// The number edits' texts: what counts as a whole number, and how the arrows step and clamp.
#include "transfer/screens/model/number_text.h"

#include <gtest/gtest.h>

namespace hxr::transfer {
namespace {

// Checks the rules for number texts with tables of inputs and expected results, without any
// widget. Reading is strict and gives no number for malformed text, typing is only cut in length,
// and a step always ends inside the given range.
TEST(NumberText, OnlyASignAndUpToNineDigitsAreAWholeNumber) {
    // The digit count decides, not the value: 1234567890 would fit a 32-bit int but has ten
    // digits.
    const struct {
        const char* text;
        std::optional<int> number;
    } rows[] = {
        {"0", 0},
        {"007", 7},
        {"-1", -1},
        {"+12", 12},
        {"999999999", 999999999},
        {"1234567890", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"3x", std::nullopt},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        {"\uFF11", std::nullopt},  // a full-width digit
    };
    for (const auto& r : rows) {
        EXPECT_EQ(WholeNumber(QString::fromUtf8(r.text)), r.number) << r.text;
    }
    EXPECT_TRUE(WholeNumberIn(QStringLiteral("10"), 0, 10));
    EXPECT_TRUE(WholeNumberIn(QStringLiteral("0"), 0, 10));
    EXPECT_FALSE(WholeNumberIn(QStringLiteral("11"), 0, 10));
    EXPECT_FALSE(WholeNumberIn(QStringLiteral("-1"), 0, 10));
    EXPECT_FALSE(WholeNumberIn(QStringLiteral("abc"), 0, 10));
}

TEST(NumberText, TypingIsCutToFiveCharactersAndOnlyTheArrowsClamp) {
    EXPECT_EQ(NumberEditText(QStringLiteral("1234567")), QStringLiteral("12345"));
    EXPECT_EQ(NumberEditText(QStringLiteral("99")), QStringLiteral("99"));
    // The step is added first and then clamped: 40 - 1 is 39 and becomes 10, -7 + 1 is -6 and
    // becomes 0. Text without a number gives the lower limit, whatever the direction.
    const struct {
        const char* from;
        int delta;
        const char* to;
    } steps[] = {
        {"5", +1, "6"},   {"5", -1, "4"},   {"10", +1, "10"},
        {"0", -1, "0"},   {"40", -1, "10"}, {"-7", +1, "0"},
        {"abc", +1, "0"}, {"", -1, "0"},    {"999999999", +1, "10"},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(StepNumberText(QString::fromUtf8(s.from), s.delta, 0, 10),
                  QString::fromUtf8(s.to))
            << s.from << " " << s.delta;
    }
    // With a range from 1, unreadable text becomes 1 and not 0.
    EXPECT_EQ(StepNumberText(QStringLiteral("x"), +1, 1, 365), QStringLiteral("1"));
}

}  // namespace
}  // namespace hxr::transfer
