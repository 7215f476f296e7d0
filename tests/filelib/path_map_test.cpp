/*
 * Checks how wire paths and local paths become paths on this system. A PathMap holds a send and a
 * receive folder, and its third argument sets whether results are confined to them. The confined
 * tests cover separators, drives, parent steps, links, case and length; the unconfined ones take
 * the path as a local caller means it. A refusal comes back as the error in the result of Map.
 */
#include "platform/path_map.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/sys_error.h"
#include "temp_folder.h"

namespace {

using hxr::PathMap;
using hxr::PathRoot;

class ConfinedMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp.MakeDir("recv");
        tmp.MakeDir("send");
    }
    std::string Recv(const std::string& rel = "") const {
        // The empty case avoids a trailing slash, because Map returns the bare folder for an empty
        // path, a lone separator or a drive alone.
        return rel.empty() ? tmp / "recv" : tmp / ("recv/" + rel);
    }

    TempFolder tmp;
    PathMap map{tmp / "send", tmp / "recv", true};
};

// Both slashes separate, empty and "." parts drop out, and a drive is cut off, so even /etc/x
// lands below the folder. Parent steps are counted from the folder: a\b\..\..\c is back at the top
// and gives c, while a\..\.. goes one step too far.
TEST_F(ConfinedMapTest, TerminalPathsStayBelowTheFolder) {
    const struct {
        const char* wire;
        const char* below;  // expected path below the receive folder; null = refused
    } cases[] = {
        {"x.dat", "x.dat"},
        {"A:\\x.dat", "x.dat"},
        {"a:x.dat", "x.dat"},
        {"\\RamDisk\\a.txt", "RamDisk/a.txt"},
        {"/etc/x", "etc/x"},
        {"sub\\..\\x", "x"},
        {"sub\\.\\x", "sub/x"},
        {"a\\b\\..\\..\\c", "c"},
        {"a\\\\b//c", "a/b/c"},
        {"a/b\\c", "a/b/c"},
        {"", ""},
        {"\\", ""},
        {"A:\\", ""},
        {"..\\..\\x", nullptr},
        {"..", nullptr},
        {"\\..\\x", nullptr},
        {"A:..\\x", nullptr},
        {"a\\..\\..", nullptr},
        {"a\\..\\..\\recv\\x", nullptr},  // leaving and coming back is still leaving
        {"...\\x", ".../x"},              // only ".." itself is the parent
    };
    for (const auto& c : cases) {
        hxr::MappedPath m = map.Map(c.wire, PathRoot::kReceive);
        if (c.below == nullptr) {
            EXPECT_EQ(m.error, plat::kErrAccessDenied) << c.wire;
            EXPECT_TRUE(m.path.empty()) << c.wire;
        } else {
            ASSERT_TRUE(m.ok()) << c.wire << " error " << m.error;
            EXPECT_EQ(m.path, Recv(c.below)) << c.wire;
        }
    }
}

TEST_F(ConfinedMapTest, RootsFollowTheUse) {
    EXPECT_EQ(map.Map("x", PathRoot::kSend).path, tmp / "send/x");
    EXPECT_EQ(map.Map("x", PathRoot::kReceive).path, tmp / "recv/x");
}

TEST_F(ConfinedMapTest, SymlinkLeadingOutsideIsRefused) {
    tmp.Write("outside/secret.txt", "s");
    ASSERT_EQ(symlink((tmp / "outside").c_str(), Recv("out").c_str()), 0);
    ASSERT_EQ(symlink((tmp / "outside/secret.txt").c_str(), Recv("file").c_str()), 0);
    ASSERT_EQ(symlink((tmp / "nowhere").c_str(), Recv("dangling").c_str()), 0);
    // out\new.txt and dangling name things that do not exist, which a later write would create
    // outside. OUT has to be matched to the link out without case before the links are checked, or
    // it would look like a new name.
    for (const char* wire :
         {"out\\secret.txt", "out", "out\\new.txt", "file", "dangling", "OUT\\secret.txt"}) {
        EXPECT_EQ(map.Map(wire, PathRoot::kReceive).error, plat::kErrAccessDenied) << wire;
    }
}

TEST_F(ConfinedMapTest, SymlinkStayingInsideIsFollowed) {
    tmp.Write("recv/real/a.txt", "a");
    ASSERT_EQ(symlink("real", Recv("alias").c_str()), 0);
    hxr::MappedPath m = map.Map("alias\\a.txt", PathRoot::kReceive);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.path, Recv("alias/a.txt"));
}

TEST_F(ConfinedMapTest, FolderReachedThroughALinkIsItsOwnRoot) {
    // A configured folder that is itself a link is fine: the check is against its real path.
    tmp.Write("real_recv/a.txt", "a");
    ASSERT_EQ(symlink((tmp / "real_recv").c_str(), (tmp / "linked").c_str()), 0);
    PathMap linked(tmp / "send", tmp / "linked", true);
    hxr::MappedPath m = linked.Map("a.txt", PathRoot::kReceive);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.path, tmp / "linked/a.txt");
}

TEST_F(ConfinedMapTest, ResultOf260CharactersFails) {
    size_t base = Recv().size() + 1;  // folder plus "/"
    // Fills the result to exactly 259 characters. When /tmp/filelib_XXXXXX/recv and its slash take
    // 25, that leaves 234 times 'n', still under the usual limit of 255 bytes for one name.
    std::string fits(hxr::kMaxLocalPath - base, 'n');
    std::string too_long = fits + "n";
    hxr::MappedPath ok = map.Map(fits, PathRoot::kReceive);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.path.size(), 259u);
    EXPECT_EQ(map.Map(too_long, PathRoot::kReceive).error, plat::kErrFilenameTooLong);
    // Dropped parts do not count, only the result.
    EXPECT_TRUE(map.Map("x\\..\\" + fits, PathRoot::kReceive).ok());
}

TEST_F(ConfinedMapTest, ExistingNamesMatchWithoutCase) {
    tmp.Write("recv/Data/File.TXT", "x");
    hxr::MappedPath m = map.Map("DATA\\file.txt", PathRoot::kReceive);
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m.path, Recv("Data/File.TXT"));
    // A new file in an existing folder keeps its own spelling; the folder takes the real one.
    EXPECT_EQ(map.Map("data\\New.txt", PathRoot::kReceive).path, Recv("Data/New.txt"));
    EXPECT_EQ(map.Map("nope\\Deep.txt", PathRoot::kReceive).path, Recv("nope/Deep.txt"));
}

TEST_F(ConfinedMapTest, SeveralMatchesWithoutCaseAreRefusedUnlessOneIsExact) {
    tmp.Write("recv/ab.txt", "1");
    // Needs a file system that tells case apart; otherwise this would overwrite the first file.
    tmp.Write("recv/AB.txt", "2");
    EXPECT_EQ(map.Map("ab.txt", PathRoot::kReceive).path, Recv("ab.txt"));
    EXPECT_EQ(map.Map("AB.txt", PathRoot::kReceive).path, Recv("AB.txt"));
    // Neither name is exact and two fit, so picking one would be a guess.
    EXPECT_EQ(map.Map("Ab.TXT", PathRoot::kReceive).error, plat::kErrInvalidName);
}

TEST_F(ConfinedMapTest, EmbeddedNulIsRefused) {
    // The length is given because the text would otherwise end at the NUL. System calls stop there
    // too, so the path would name "a" and not what was sent.
    EXPECT_EQ(map.Map(std::string_view("a\0b", 3), PathRoot::kReceive).error,
              plat::kErrInvalidName);
}

TEST(UnconfinedMapTest, LocalPathsAsTheCallerMeansThem) {
    TempFolder tmp;
    tmp.MakeDir("recv");
    PathMap map(tmp / "send", tmp / "recv", false);
    EXPECT_EQ(map.Map("/etc/hosts", PathRoot::kReceive).path, "/etc/hosts");
    EXPECT_EQ(map.Map("sub\\x.txt", PathRoot::kReceive).path, tmp / "recv/sub/x.txt");
    // Unlike in the confined map, ".." is kept in the path and may lead out of the folder.
    EXPECT_EQ(map.Map("..\\x.txt", PathRoot::kReceive).path, tmp / "recv/../x.txt");
    EXPECT_EQ(map.Map("x.txt", PathRoot::kSend).path, tmp / "send/x.txt");
    // A drive means nothing on this system: the rest counts as relative to the folder.
    EXPECT_EQ(map.Map("C:\\x.txt", PathRoot::kReceive).path, tmp / "recv/x.txt");
}

TEST(UnconfinedMapTest, NoFolderUsesThePathAsItIs) {
    PathMap map;
    EXPECT_FALSE(map.confined());
    EXPECT_EQ(map.Map("a\\b.txt", PathRoot::kReceive).path, "a/b.txt");
    EXPECT_EQ(map.Map("/tmp", PathRoot::kSend).path, "/tmp");
    // Without a folder, relative paths start from the working directory, which Folder names as
    // ".".
    EXPECT_EQ(map.Folder(PathRoot::kReceive), ".");
}

}  // namespace
