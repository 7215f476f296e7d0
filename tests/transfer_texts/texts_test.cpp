#include "transfer/core/texts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace hxr::transfer {
namespace {

TEST(TextsTest, BuiltInJapaneseByNumber) {
    EXPECT_EQ(Text(7008), QString::fromUtf8("初期化に失敗しました。"));
    EXPECT_EQ(Text(1), QStringLiteral("#1"));
}

// Both marker styles of the tables, and markers that belong to other formatters.
TEST(TextsTest, FillsSequentialAndPositionalMarkers) {
    EXPECT_EQ(TextF(9000, {"a.txt", "\\b.txt"}), QString::fromUtf8("a.txtを\\b.txtに送信しました"));
    EXPECT_EQ(TextF(9090, {"/recv/x", "3"}), QString::fromUtf8("/recv/xの作成に失敗しました(3)"));
    EXPECT_EQ(TextF(9075, {}), Text(9075));  // date markers are strftime's
    EXPECT_EQ(TextF(9000, {"only"}),
              QString::fromUtf8("onlyをに送信しました"));  // missing args: empty
}

}  // namespace
}  // namespace hxr::transfer
