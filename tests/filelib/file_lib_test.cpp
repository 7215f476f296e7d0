/*
 * Drives an object that receives files into one folder and reads them from another, using real
 * files in a temporary folder. A receive runs from OpenWrite through Write to Commit, and the
 * target name changes at Commit; Close or destruction drops what was written. Failure tests check
 * the returned code and what is left on the disk. The last test covers a bounded memory writer
 * that shares no state with the rest.
 */
#include "linkengine/session/file_lib.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "platform/sys_error.h"
#include "temp_folder.h"

namespace {

class FileLibTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs after lib is built, so the path map is made before its folders exist.
        tmp.MakeDir("recv");
        tmp.MakeDir("send");
    }
    long WriteText(FileLib& file, const std::string& s) {
        return file.Write(s.data(), static_cast<long>(s.size()));
    }

    TempFolder tmp;
    hxr::MasterListing master;
    // Built from tmp and master, so it must stay declared after both. Members are destroyed in
    // reverse order, which ends an open transfer before the folder is removed.
    FileLib lib{hxr::PathMap(tmp / "send", tmp / "recv", true), master};
};

TEST_F(FileLibTest, ReceivedFileAppearsOnlyAtCommit) {
    tmp.Write("recv/data.dat", "old");
    ASSERT_EQ(lib.OpenWrite("A:\\data.dat"), 0);
    EXPECT_EQ(lib.Path(), tmp / "recv/data.dat");
    EXPECT_EQ(WriteText(lib, "new contents"), 12);
    // Until the commit the old file is what readers see.
    EXPECT_EQ(tmp.Read("recv/data.dat"), "old");
    hxr::FileOpResult r = lib.Commit();
    EXPECT_EQ(r.result, HXCOMM_OK);
    EXPECT_EQ(tmp.Read("recv/data.dat"), "new contents");
    EXPECT_EQ(tmp.CountEntries("recv"), 1u);  // no temporary file left
    EXPECT_FALSE(lib.IsOpen());
}

TEST_F(FileLibTest, FileBeingReceivedHasNoNameInTheFolder) {
    // A process killed mid-transfer cannot clean up: nothing of the transfer may be visible.
    ASSERT_EQ(lib.OpenWrite("data.dat"), 0);
    EXPECT_EQ(WriteText(lib, std::string(200000, 'x')), 200000);
    EXPECT_EQ(tmp.CountEntries("recv"), 0u);
    EXPECT_EQ(lib.Commit().result, HXCOMM_OK);
    EXPECT_EQ(tmp.CountEntries("recv"), 1u);
}

TEST_F(FileLibTest, AbortedReceiveKeepsTheOldFileAndLeavesNothing) {
    tmp.Write("recv/data.dat", "old");
    {
        // A second object on the same folders, left to its destructor; below, lib takes the other
        // way out with Close. Both must give the same result.
        FileLib scoped(hxr::PathMap(tmp / "send", tmp / "recv", true), master);
        ASSERT_EQ(scoped.OpenWrite("data.dat"), 0);
        WriteText(scoped, "half");
    }  // destroyed without commit
    ASSERT_EQ(lib.OpenWrite("data.dat"), 0);
    WriteText(lib, "half again");
    lib.Close();
    EXPECT_EQ(tmp.Read("recv/data.dat"), "old");
    EXPECT_EQ(tmp.CountEntries("recv"), 1u);
}

TEST_F(FileLibTest, CommitIntoMissingFolderCreatesIt) {
    ASSERT_EQ(lib.OpenWrite("\\RamDisk\\sub\\deep\\f.txt"), 0);
    WriteText(lib, "x");
    EXPECT_EQ(lib.Commit().result, HXCOMM_OK);
    EXPECT_EQ(tmp.Read("recv/RamDisk/sub/deep/f.txt"), "x");
    EXPECT_EQ(tmp.CountEntries("recv/RamDisk/sub/deep"), 1u);
}

TEST_F(FileLibTest, EmptyFileIsCommitted) {
    ASSERT_EQ(lib.OpenWrite("empty.dat"), 0);
    EXPECT_EQ(lib.Commit().result, HXCOMM_OK);
    EXPECT_TRUE(tmp.Exists("recv/empty.dat"));
    EXPECT_EQ(tmp.Read("recv/empty.dat"), "");
}

TEST_F(FileLibTest, FailedCommitReportsAndCleansUp) {
    ASSERT_EQ(lib.OpenWrite("target"), 0);
    WriteText(lib, "x");
    // Something took the name meanwhile that a file cannot replace.
    tmp.Write("recv/target/inner.txt", "keep");
    // target is now a folder with a file in it, so the received file cannot take that name. The
    // name was free at OpenWrite, which is why the error shows up this late.
    hxr::FileOpResult r = lib.Commit();
    EXPECT_EQ(r.result, HXCOMM_INCOMPLETE);
    EXPECT_NE(r.sys_error, 0);
    EXPECT_EQ(tmp.Read("recv/target/inner.txt"), "keep");
    EXPECT_EQ(tmp.CountEntries("recv"), 1u);
}

TEST_F(FileLibTest, ReadOnlyAttributeClearsWriteBits) {
    ASSERT_EQ(lib.OpenWrite("ro.txt"), 0);
    WriteText(lib, "r");
    ASSERT_EQ(lib.Commit(hxr::kAttrArchive | hxr::kAttrReadOnly).result, HXCOMM_OK);
    struct stat st {};
    ASSERT_EQ(stat((tmp / "recv/ro.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0222, 0u);
    // Received again without the bit, it is writable again.
    ASSERT_EQ(lib.OpenWrite("ro.txt"), 0);
    ASSERT_EQ(lib.Commit(hxr::kAttrArchive).result, HXCOMM_OK);
    ASSERT_EQ(stat((tmp / "recv/ro.txt").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
}

TEST_F(FileLibTest, ReplacedFileKeepsItsPermissions) {
    tmp.Write("recv/p.txt", "old");
    // With the common umask 022 a new file would get 0644, so finding 0640 after the commit shows
    // that the mode was taken over from the old file.
    ASSERT_EQ(chmod((tmp / "recv/p.txt").c_str(), 0640), 0);
    ASSERT_EQ(lib.OpenWrite("p.txt"), 0);
    ASSERT_EQ(lib.Commit().result, HXCOMM_OK);
    struct stat st {};
    ASSERT_EQ(stat((tmp / "recv/p.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FileLibTest, OpenRefusesBadPaths) {
    const struct {
        const char* path;
        int error;
    } cases[] = {
        {"..\\..\\x", plat::kErrAccessDenied}, {"a*b", plat::kErrInvalidName},
        {"a?b", plat::kErrInvalidName},        {"a\"b", plat::kErrInvalidName},
        {"a<b", plat::kErrInvalidName},        {"a>b", plat::kErrInvalidName},
        {"a|b", plat::kErrInvalidName},        {"ab:c", plat::kErrInvalidName},
        {"A:\\b:c", plat::kErrInvalidName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lib.OpenWrite(c.path), c.error) << c.path;
        // None of these files exists, so an error other than file-not-found shows that the name is
        // checked before the lookup.
        EXPECT_EQ(lib.OpenRead(c.path), c.error) << c.path;
        EXPECT_FALSE(lib.IsOpen());
    }
    EXPECT_EQ(tmp.CountEntries("recv"), 0u);
}

TEST_F(FileLibTest, WritingOverAFolderIsRefusedAtOnce) {
    tmp.MakeDir("recv/dir");
    // Refused before any data is sent, unlike a folder that appears during the transfer, which
    // shows up at Commit.
    EXPECT_EQ(lib.OpenWrite("dir"), plat::kErrAccessDenied);
    EXPECT_EQ(tmp.CountEntries("recv/dir"), 0u);
}

TEST_F(FileLibTest, ReadsTheSendFolderWithoutCase) {
    tmp.Write("send/Report.TXT", "hello");
    ASSERT_EQ(lib.OpenRead("\\REPORT.txt"), 0);
    EXPECT_EQ(lib.Path(), tmp / "send/Report.TXT");
    char buf[16];
    // Less than the buffer size is a normal short read. A result of 0 then means the end, and -1
    // that no file is open for reading.
    EXPECT_EQ(lib.Read(buf, sizeof buf), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(lib.Read(buf, sizeof buf), 0);
    EXPECT_EQ(lib.Write(buf, 1), -1);  // opened for reading
    lib.Close();
    EXPECT_EQ(lib.Read(buf, sizeof buf), -1);
    EXPECT_EQ(lib.OpenRead("missing.txt"), plat::kErrFileNotFound);
}

TEST_F(FileLibTest, NoOpenFileReadsAndWritesNothing) {
    char buf[4] = {};
    EXPECT_EQ(lib.Read(buf, 4), -1);
    EXPECT_EQ(lib.Write(buf, 4), -1);
    EXPECT_EQ(lib.Commit().result, HXCOMM_INCOMPLETE);
}

TEST(MemIterTest, NeverWritesPastItsArea) {
    unsigned char area[40];
    std::memset(area, 0xAA, sizeof area);
    // The iterator may write bytes 8 to 31 of the 40, leaving 8 guard bytes of 0xAA at each end.
    MemIter it(area + 8, 24);  // canaries on both sides
    const unsigned char data[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(it.Write(data, 16), 16);
    // 16 of 24 bytes are used, so 8 are left. A write of 9 is refused whole, not cut short, and
    // Written() stays at 16.
    EXPECT_EQ(it.Write(data, 9), -1);  // one byte more than is left
    EXPECT_EQ(it.Written(), 16u);
    EXPECT_EQ(it.Write(data, 8), 8);
    EXPECT_EQ(it.Write(data, 1), -1);
    EXPECT_EQ(it.Write(data, -1), -1);
    EXPECT_EQ(it.Written(), 24u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(area[i], 0xAA);
    for (int i = 32; i < 40; ++i) EXPECT_EQ(area[i], 0xAA);
    // The second accepted write starts right behind the first, so offset 8 + 16 holds its first
    // byte, data[0] = 1.
    EXPECT_EQ(area[8 + 16], 1);
    char buf[4];
    EXPECT_EQ(it.Read(buf, 4), -1);
}

}  // namespace
