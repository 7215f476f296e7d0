/*
 * Checks the file operations that work on a terminal's paths: look-up, folder creation, rename,
 * removal, free space and the test made before a transfer. They take a PathMap, which turns the
 * wire path into a local one or an error, and system errors are mapped to HXCOMM results. Removal
 * works in the send folder, while renaming, folder creation and the pre-transfer test work in the
 * receive folder. The error mappers and the name check need no files.
 */
#include "linkengine/session/file_ops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdlib>
#include <optional>

#include "platform/sys_error.h"
#include "temp_folder.h"

namespace {

class FileOpsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp.MakeDir("recv");
        tmp.MakeDir("send");
    }

    TempFolder tmp;
    hxr::PathMap map{tmp / "send", tmp / "recv", true};
};

// The expected attributes are bit sets: 0x20 for a plain file, 0x01 more when the write bits are
// off, 0x02 more for a name with a leading dot, and 0x10 alone for a folder, whose size is
// reported as 0.
TEST_F(FileOpsTest, LookUpReportsTerminalAttributes) {
    tmp.Write("send/plain.txt", "12345");
    tmp.Write("send/ro.txt", "1");
    tmp.Write("send/.hidden", "1");
    tmp.MakeDir("send/dir");
    ASSERT_EQ(chmod((tmp / "send/ro.txt").c_str(), 0444), 0);
    const struct {
        const char* path;
        uint32_t attributes;
        uint64_t size;
    } cases[] = {
        {"plain.txt", 0x20, 5},
        {"RO.TXT", 0x21, 1},
        {".hidden", 0x22, 1},
        {"\\dir", 0x10, 0},
    };
    for (const auto& c : cases) {
        hxr::FileState s = hxr::LookUp(map, c.path, hxr::PathRoot::kSend);
        ASSERT_TRUE(s.exists()) << c.path;
        EXPECT_EQ(s.attributes, c.attributes) << c.path;
        EXPECT_EQ(s.size, c.size) << c.path;
    }
    EXPECT_EQ(hxr::LookUp(map, "missing", hxr::PathRoot::kSend).error, plat::kErrFileNotFound);
    EXPECT_EQ(hxr::LookUp(map, "..\\x", hxr::PathRoot::kSend).error, plat::kErrAccessDenied);
}

TEST_F(FileOpsTest, CreatesTheFolderPartOfADirectoryEntry) {
    // The text after the last separator is the entry's own name and is not created. With a
    // trailing separator that name is empty, so both a and b are made.
    EXPECT_EQ(hxr::CreateFoldersOf(map, "\\a\\b\\"), 0);
    EXPECT_TRUE(tmp.Exists("recv/a/b"));
    EXPECT_EQ(hxr::CreateFoldersOf(map, "c\\d"), 0);  // "d" is the entry itself
    EXPECT_TRUE(tmp.Exists("recv/c"));
    EXPECT_FALSE(tmp.Exists("recv/c/d"));
    EXPECT_EQ(hxr::CreateFoldersOf(map, "A:\\..\\..\\x\\"), plat::kErrAccessDenied);
    tmp.Write("recv/file", "x");
    EXPECT_NE(hxr::CreateFoldersOf(map, "file\\sub\\"), 0);
}

// A not-found error from a rename is ambiguous, since the source or the target folder may be
// missing. The flag settles it: true gives HXCOMM_FILENOTFOUND, false gives HXCOMM_INCOMPLETE. An
// existing name is HXCOMM_INCOMPLETE for a rename, yet HXCOMM_OTHER for a removal.
TEST(FileErrorMapTest, RenameAndRemoveResults) {
    const struct {
        int err;
        HXCOMM_RESULT remove, rename_source_missing, rename_source_present;
    } cases[] = {
        {plat::kErrFileNotFound, HXCOMM_FILENOTFOUND, HXCOMM_FILENOTFOUND, HXCOMM_INCOMPLETE},
        {plat::kErrPathNotFound, HXCOMM_FILENOTFOUND, HXCOMM_FILENOTFOUND, HXCOMM_INCOMPLETE},
        {plat::kErrAccessDenied, HXCOMM_INCOMPLETE, HXCOMM_INCOMPLETE, HXCOMM_INCOMPLETE},
        {plat::kErrInvalidName, HXCOMM_INCOMPLETE, HXCOMM_INCOMPLETE, HXCOMM_INCOMPLETE},
        {plat::kErrFilenameTooLong, HXCOMM_INCOMPLETE, HXCOMM_INCOMPLETE, HXCOMM_INCOMPLETE},
        {plat::kErrAlreadyExists, HXCOMM_OTHER, HXCOMM_INCOMPLETE, HXCOMM_INCOMPLETE},
        {plat::kErrDirNotEmpty, HXCOMM_OTHER, HXCOMM_OTHER, HXCOMM_OTHER},
        {plat::kErrNotSameDevice, HXCOMM_OTHER, HXCOMM_OTHER, HXCOMM_OTHER},
        {plat::kErrGeneric, HXCOMM_OTHER, HXCOMM_OTHER, HXCOMM_OTHER},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hxr::MapRemoveError(c.err), c.remove) << c.err;
        EXPECT_EQ(hxr::MapRenameError(c.err, true), c.rename_source_missing) << c.err;
        EXPECT_EQ(hxr::MapRenameError(c.err, false), c.rename_source_present) << c.err;
    }
}

TEST_F(FileOpsTest, RenameMovesWithoutReplacing) {
    tmp.Write("recv/a.txt", "a");
    tmp.Write("recv/taken.txt", "t");
    // The source is found without regard to case, and the missing folders of the target are
    // created on the way.
    hxr::FileOpResult r = hxr::RenameFile(map, "A.TXT", "new\\folder\\b.txt");
    EXPECT_EQ(r.result, HXCOMM_OK);
    EXPECT_EQ(tmp.Read("recv/new/folder/b.txt"), "a");
    EXPECT_FALSE(tmp.Exists("recv/a.txt"));

    // A plain POSIX rename would silently replace taken.txt; here the call must fail and leave its
    // contents alone.
    r = hxr::RenameFile(map, "new\\folder\\b.txt", "taken.txt");
    EXPECT_EQ(r.result, HXCOMM_INCOMPLETE);
    EXPECT_EQ(r.sys_error, plat::kErrAlreadyExists);
    EXPECT_EQ(tmp.Read("recv/taken.txt"), "t");

    r = hxr::RenameFile(map, "missing.txt", "x.txt");
    EXPECT_EQ(r.result, HXCOMM_FILENOTFOUND);
    EXPECT_EQ(r.sys_error, plat::kErrFileNotFound);

    tmp.MakeDir("recv/dir/inner");
    EXPECT_EQ(hxr::RenameFile(map, "dir", "dir2").result, HXCOMM_OK);
    EXPECT_TRUE(tmp.Exists("recv/dir2/inner"));
}

TEST_F(FileOpsTest, RenameRefusesPathsOutsideTheFolder) {
    tmp.Write("recv/a.txt", "a");
    tmp.Write("outside.txt", "o");
    // outside.txt does exist one level above recv, so not-found here means that the path was
    // refused, not that nothing was there. A refused target gives HXCOMM_INCOMPLETE instead.
    EXPECT_EQ(hxr::RenameFile(map, "..\\outside.txt", "b.txt").result, HXCOMM_FILENOTFOUND);
    EXPECT_EQ(hxr::RenameFile(map, "a.txt", "..\\..\\b.txt").result, HXCOMM_INCOMPLETE);
    // A lone separator maps to the receive folder itself, which must not be moved.
    EXPECT_EQ(hxr::RenameFile(map, "\\", "x").result, HXCOMM_INCOMPLETE);
    EXPECT_TRUE(tmp.Exists("recv/a.txt"));
    EXPECT_TRUE(tmp.Exists("outside.txt"));
}

TEST_F(FileOpsTest, RemoveFilesAndEmptyFolders) {
    tmp.Write("send/f.txt", "x");
    tmp.MakeDir("send/empty");
    tmp.Write("send/full/x.txt", "x");
    EXPECT_EQ(hxr::RemoveFile(map, "F.TXT").result, HXCOMM_OK);
    EXPECT_FALSE(tmp.Exists("send/f.txt"));
    EXPECT_EQ(hxr::RemoveFile(map, "empty").result, HXCOMM_OK);
    EXPECT_FALSE(tmp.Exists("send/empty"));

    hxr::FileOpResult r = hxr::RemoveFile(map, "full");
    EXPECT_EQ(r.result, HXCOMM_OTHER);
    EXPECT_EQ(r.sys_error, plat::kErrDirNotEmpty);
    EXPECT_TRUE(tmp.Exists("send/full/x.txt"));

    r = hxr::RemoveFile(map, "missing");
    EXPECT_EQ(r.result, HXCOMM_FILENOTFOUND);
    EXPECT_EQ(r.sys_error, plat::kErrFileNotFound);

    EXPECT_EQ(hxr::RemoveFile(map, "..\\send").result, HXCOMM_INCOMPLETE);
    tmp.MakeDir("other");
    tmp.MakeDir("send2");
    // send2 is empty, so a plain removal of the folder would succeed; the refusal therefore has to
    // come from a check on the root itself.
    hxr::PathMap empty_root(tmp / "send2", tmp / "recv", true);
    EXPECT_EQ(hxr::RemoveFile(empty_root, "\\").result, HXCOMM_INCOMPLETE);
    EXPECT_TRUE(tmp.Exists("send2"));
}

TEST_F(FileOpsTest, FreeSpaceIsTheSmallerKnownValue) {
    uint64_t free = hxr::FreeSpace(map);
    ASSERT_NE(free, hxr::kFreeSpaceUnknown);
    EXPECT_GT(free, 0u);
    struct statvfs vfs {};
    ASSERT_EQ(statvfs(tmp.root().c_str(), &vfs), 0);
    // Free space changes while tests run, so the check uses a steady upper bound: the size of the
    // whole file system, blocks times fragment size.
    EXPECT_LE(free, static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize);

    hxr::PathMap no_recv(tmp / "send", tmp / "missing", true);
    EXPECT_EQ(hxr::FreeSpace(no_recv), hxr::kFreeSpaceUnknown);
}

TEST_F(FileOpsTest, FreeSpaceIsUnknownWithoutATemporaryFolder) {
    const char* old = std::getenv("TMPDIR");
    // Copied into a string because setenv may invalidate the pointer that getenv returned. An
    // unset variable is kept apart from a set one, so that it can be unset again.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TMPDIR", (tmp / "no_such_tmp").c_str(), 1);
    uint64_t free = hxr::FreeSpace(map);
    // The environment belongs to the whole process, and later TempFolder objects read TMPDIR too,
    // so it must be put back.
    if (saved) {
        setenv("TMPDIR", saved->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_EQ(free, hxr::kFreeSpaceUnknown);
}

TEST_F(FileOpsTest, EmptyConfirmChecksInOrder) {
    tmp.Write("recv/Exists.dat", "x");
    tmp.Write("send/only_in_send.dat", "x");
    const uint64_t huge = hxr::kFreeSpaceUnknown - 1;
    const struct {
        const char* dest;
        uint64_t needed;
        bool overwrite, create;
        HXCOMM_RESULT result;
    } cases[] = {
        {"new.dat", 10, false, false, HXCOMM_OK},
        {"sub\\new.dat", 10, true, false, HXCOMM_NOTCREATEFOLDER},
        {"sub\\new.dat", 10, true, true, HXCOMM_OK},
        {"exists.dat", huge, false, true, HXCOMM_NOTOVERWRITE},  // before the space check
        {"exists.dat", 10, true, true, HXCOMM_OK},
        {"only_in_send.dat", 10, false, false, HXCOMM_OK},  // decided where it will be written
        {"new.dat", huge, true, true, HXCOMM_BIGDATA},
        {"..\\..\\x.dat", 10, true, true, HXCOMM_INCOMPLETE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hxr::CheckEmptyConfirm(map, c.dest, c.needed, c.overwrite, c.create), c.result)
            << c.dest;
    }
    hxr::PathMap no_recv(tmp / "send", tmp / "missing", true);
    EXPECT_EQ(hxr::CheckEmptyConfirm(no_recv, "x.dat", 1, true, true), HXCOMM_NOTFOUNDDRIVE);
}

// A colon passes right after a leading drive letter; the rows with one elsewhere fail, as A:\x:y
// does on its second colon. Bytes above 0x7F pass, so UTF-8 names work.
TEST(NameCharsTest, ForbiddenCharacters) {
    const struct {
        const char* path;
        bool ok;
    } cases[] = {
        {"A:\\dir\\file.txt", true},
        {"\\RamDisk\\a.txt", true},
        {"a b.txt", true},
        {"\xE3\x81\x82.txt", true},
        {"a\"b", false},
        {"a*b", false},
        {"ab:", false},
        {":a", false},
        {"a<b", false},
        {"a>b", false},
        {"a?b", false},
        {"a|b", false},
        {"A:\\x:y", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hxr::CheckNameChars(c.path) == 0, c.ok) << c.path;
    }
}

}  // namespace
