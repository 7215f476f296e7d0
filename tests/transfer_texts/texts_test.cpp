#include <gtest/gtest.h>

#include "transfer/core/texts.h"

namespace hxr::transfer {
namespace {

TEST(TextsTest, BuiltInJapaneseByNumber) {
    EXPECT_EQ(Text(7008), QString::fromUtf8("初期化に失敗しました。"));
    EXPECT_EQ(Text(1), QStringLiteral("#1"));
}

}  // namespace
}  // namespace hxr::transfer
