/*
 * Checks the number that stands for a drive in terminal paths and local folders, from tables of
 * path and code. The numbers fit the letter minus '0': 'A' gives 65 - 48 = 17 and 'a' gives 97 -
 * 48 = 49.
 */
#include "linkengine/session/drive_code.h"

#include <gtest/gtest.h>

namespace {

// '[' follows 'Z' and '`' precedes 'a' in ASCII, so both edges of the letter range are probed.
TEST(DriveCodeTest, TerminalPaths) {
    const struct {
        const char* path;
        int code;
    } cases[] = {
        {"A:\\x.dat", 17},
        {"Z:\\x", 42},
        {"a:\\x", 49},
        {"z:x", 74},
        {"C:", 19},
        {"\\RamDisk\\a.txt", 17},
        {"\\USBMemory\\a", 37},
        {"\\SDCard\\a", 35},
        {"\\Other\\a", 22},
        {"\\RamDisk", 22},
        {"\\", 22},
        {"relative.txt", 22},
        {"", 22},
        {"1:\\x", 22},
        {"[:\\x", 22},
        {"`:\\x", 22},
        {"\xFF:\\x", 22},
        {"\\ramdisk\\a", 22},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hxr::TerminalDriveCode(c.path), c.code) << c.path;
    }
}

// An empty, network or digit-drive folder gives -1, where a terminal path falls back to 22.
TEST(DriveCodeTest, LocalFolders) {
    const struct {
        const char* folder;
        int code;
    } cases[] = {
        {"/home/user/recv", 19},   {"/", 19},        {"recv", 19},
        {"D:\\data", 20},          {"c:\\data", 51}, {"", -1},
        {"\\\\server\\share", -1}, {"1:\\x", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hxr::LocalFolderDriveCode(c.folder), c.code) << c.folder;
    }
}

}  // namespace
