#include "transfer/core/storage_folders.h"

#include "storage_fixture.h"

namespace hxr::transfer::storage_test {
namespace {

TEST(ReservedNameTest, DeviceNamesOfAnyComponent) {
    const struct {
        const char* path;
        bool reserved;
    } cases[] = {
        {"aux.txt", true},     {"COM1", true},       {"lpt9.log", true}, {"C:\\data\\clock$", true},
        {"COM10", false},      {"CONSOLE", false},   {"LPT0", false},    {"d/nul/x.txt", true},
        {"Con", true},         {"C:\\PRN\\a", true}, {"a\\com3:", true}, {"a\\com3:\\b", false},
        {"auxiliary", false},  {"x.aux", false},     {"", false},        {"C:", false},
        {"/srv/recv/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsReservedDeviceName(QString::fromUtf8(c.path)), c.reserved) << c.path;
    }
}

TEST_F(StorageTest, CreateFolderPathMakesParents) {
    int error = -1;
    EXPECT_TRUE(CreateFolderPath(Q(root_ / "a" / "b" / "c"), &error));
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "b" / "c"));
    EXPECT_TRUE(CreateFolderPath(Q(root_) + QStringLiteral("\\w\\x\\")));  // "\" separates too
    EXPECT_TRUE(fs::is_directory(root_ / "w" / "x"));
    EXPECT_TRUE(CreateFolderPath(Q(root_ / "a")));  // existing
}

TEST_F(StorageTest, CreateFolderPathFailsBelowAFile) {
    WriteFile(root_ / "file", "x");
    int error = 0;
    EXPECT_FALSE(CreateFolderPath(Q(root_ / "file" / "sub"), &error));
    EXPECT_EQ(error, 3);
    EXPECT_FALSE(CreateFolderPath(Q(root_ / "file"), &error));
}

TEST_F(StorageTest, RemoveFolderIfNoFilesKeepsWhatHoldsAFile) {
    const fs::path top = root_ / "t";
    fs::create_directories(top / "empty" / "deeper");
    fs::create_directories(top / "full" / "x");
    WriteFile(top / "full" / "x" / "kept.bin", "1");
    fs::create_directories(top / "full" / "y");
    EXPECT_FALSE(RemoveFolderIfNoFiles(Q(top)));
    EXPECT_FALSE(fs::exists(top / "empty"));
    EXPECT_FALSE(fs::exists(top / "full" / "y"));
    EXPECT_TRUE(fs::exists(top / "full" / "x" / "kept.bin"));

    fs::remove(top / "full" / "x" / "kept.bin");
    EXPECT_TRUE(RemoveFolderIfNoFiles(Q(top) + u'/'));
    EXPECT_FALSE(fs::exists(top));
    EXPECT_FALSE(RemoveFolderIfNoFiles(Q(top)));  // gone already
}

TEST_F(StorageTest, RemoveFolderIfNoFilesNeverFollowsLinks) {
    fs::create_directories(root_ / "outside");
    WriteFile(root_ / "outside" / "keep", "1");
    fs::create_directories(root_ / "t");
    fs::create_directory_symlink(root_ / "outside", root_ / "t" / "link");
    EXPECT_FALSE(RemoveFolderIfNoFiles(Q(root_ / "t")));
    EXPECT_TRUE(fs::exists(root_ / "outside" / "keep"));
    EXPECT_TRUE(fs::is_symlink(root_ / "t" / "link"));
}

TEST_F(StorageTest, TempFolderBase) {
    const QString system = Dir(root_ / "systmp");
    WriteFile(root_ / "afile", "x");
    // A setting of exactly 210 bytes is used, one of 211 is not.
    const std::string base = (root_ / "long").string() + "/";
    const std::string fits = base + std::string(210 - base.size(), 'f');
    const std::string over = base + std::string(211 - base.size(), 'o');
    ASSERT_EQ(fits.size(), 210u);
    const struct {
        QString setting;
        QString expected;
        int logged_error;  // 0: no line 108
    } cases[] = {
        {QString(), system, 0},
        {Q(temp_), Dir(temp_), 0},
        {Q(root_ / "new" / "base") + u'/', Dir(root_ / "new" / "base"), 0},
        {Q(root_) + QStringLiteral("\\bs\\base"), Dir(root_ / "bs" / "base"), 0},
        {QString::fromStdString(fits), QString::fromStdString(fits) + u'/', 0},
        {QString::fromStdString(over), system, 206},
        {Q(root_ / "afile"), system, 183},
        {Q(root_ / "afile" / "sub"), system, 3},
    };
    int lines = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(GetTempFolderBase(c.setting), c.expected) << c.setting.toStdString();
        const QStringList log = LogTexts();
        if (c.logged_error == 0) {
            EXPECT_EQ(log.size(), lines) << c.setting.toStdString();
            continue;
        }
        ASSERT_EQ(log.size(), ++lines);
        EXPECT_EQ(log.back(), QString::fromUtf8("%1 を一時フォルダに設定出来ませんでした(%2) ")
                                  .arg(c.setting)
                                  .arg(c.logged_error));
    }
    EXPECT_FALSE(fs::exists(over));
    EXPECT_TRUE(fs::is_directory(fits));
}

TEST_F(StorageTest, TempFolderBaseWithoutTmpdirIsTmp) {
    sio_test::ScopedEnv tmpdir("TMPDIR", std::nullopt);
    EXPECT_EQ(GetTempFolderBase(QString()), QStringLiteral("/tmp/"));
}

}  // namespace
}  // namespace hxr::transfer::storage_test
