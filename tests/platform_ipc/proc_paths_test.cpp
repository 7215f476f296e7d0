/*
 * Checks how a program name becomes a path and how the folders of the running program and of a
 * loaded library are found. The search order is the program's own folder, then the module's
 * folder, then PATH. The tests build small scripts in two folders, point PATH at them and compare
 * the path found; one also spawns the result to tie the search to process start.
 */
#include "platform/proc_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/proc_child.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folders a and b and restores PATH afterwards, so a test may change PATH
// freely.
class ProgramSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("hxr_search_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(root_);
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
        const char* path = std::getenv("PATH");
        // Stored as an optional, so TearDown can tell an unset PATH from an empty one.
        if (path != nullptr) old_path_ = path;
    }
    void TearDown() override {
        if (old_path_) {
            setenv("PATH", old_path_->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
        fs::remove_all(root_);
    }
    std::string Dir(const char* sub) const { return (root_ / sub).string(); }
    void MakeProgram(const char* sub, const char* name, int exit_code, bool executable = true) {
        fs::path p = root_ / sub / name;
        // The temporary stream closes the file at the end of the statement. Executing a file that
        // is still open for writing would fail.
        std::ofstream(p) << "#!/bin/sh\nexit " << exit_code << "\n";
        // Sets the mode explicitly, since a file made by ofstream has no execute bit.
        chmod(p.c_str(), executable ? 0755 : 0644);
    }

    fs::path root_;
    std::optional<std::string> old_path_;
};

TEST_F(ProgramSearch, FirstFolderThatHoldsAnExecutableWins) {
    MakeProgram("a", "agent", 1);
    MakeProgram("b", "agent", 2);
    MakeProgram("a", "plain", 1, false);  // not executable: skipped
    MakeProgram("b", "plain", 2);
    fs::create_directories(root_ / "a" / "folder");  // a folder is no program
    MakeProgram("b", "folder", 2);
    std::vector<std::string> dirs = {Dir("a"), Dir("b")};
    EXPECT_EQ(plat::proc::FindProgramIn("agent", dirs), Dir("a") + "/agent");
    EXPECT_EQ(plat::proc::FindProgramIn("plain", dirs), Dir("b") + "/plain");
    EXPECT_EQ(plat::proc::FindProgramIn("folder", dirs), Dir("b") + "/folder");
    EXPECT_EQ(plat::proc::FindProgramIn("missing", dirs), "");
    // The file a/agent does exist under root_, but a name with a slash is not searched for in
    // folders.
    EXPECT_EQ(plat::proc::FindProgramIn("a/agent", {root_.string()}), "");
    EXPECT_EQ(plat::proc::FindProgramIn("", dirs), "");
}

TEST_F(ProgramSearch, ProgramFolderThenModuleFolderThenPath) {
    // The empty entry between the two colons stands for the current folder and is expected as ".".
    // The second mention of a is dropped, so each folder appears once, at its first place.
    setenv("PATH", (Dir("a") + "::" + Dir("b") + ":" + Dir("a")).c_str(), 1);
    // strlen serves as an address inside the C library, whose folder differs from that of this
    // test program.
    const void* libc_symbol = reinterpret_cast<const void*>(&strlen);
    std::string module = plat::proc::ModuleDir(libc_symbol);
    ASSERT_FALSE(module.empty());
    ASSERT_NE(module, plat::proc::SelfExeDir());
    std::vector<std::string> expected = {plat::proc::SelfExeDir(), module, Dir("a"), ".", Dir("b")};
    EXPECT_EQ(plat::proc::ProgramSearchDirs(libc_symbol), expected);
    // With no address given there is no module folder, so the second entry disappears and the rest
    // keeps its order.
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(plat::proc::ProgramSearchDirs(nullptr), expected);
}

TEST_F(ProgramSearch, ProgramFolderComesBeforePath) {
    // A program of the same name as this test program, earlier on PATH, loses.
    std::string self = fs::read_symlink("/proc/self/exe").filename().string();
    // The copy in a is executable and would be found if PATH were searched first.
    MakeProgram("a", self.c_str(), 9);
    setenv("PATH", Dir("a").c_str(), 1);
    EXPECT_EQ(plat::proc::FindProgram(self), plat::proc::SelfExeDir() + "/" + self);
}

TEST_F(ProgramSearch, SpawnFindsAProgramOnPath) {
    std::string name = "hxr_probe_" + std::to_string(getpid());
    MakeProgram("b", name.c_str(), 7);
    setenv("PATH", (Dir("a") + ":" + Dir("b") + ":/bin:/usr/bin").c_str(), 1);
    EXPECT_EQ(plat::proc::FindProgram(name), Dir("b") + "/" + name);
    plat::proc::Child child;
    ASSERT_EQ(plat::proc::Spawn(name, {}, child), 0);
    EXPECT_EQ(plat::proc::WaitExit(child, -1), 7);
    // A path is taken as it is.
    EXPECT_EQ(plat::proc::FindProgram(Dir("b") + "/" + name), Dir("b") + "/" + name);
    // No such file exists in a. The empty result shows that a given path does not fall back to
    // PATH, where b holds the name.
    EXPECT_EQ(plat::proc::FindProgram(Dir("a") + "/" + name), "");
}

TEST(ProgramFolders, SelfAndModuleFolders) {
    std::string self = plat::proc::SelfExeDir();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::is_directory(self));
    // Callers append "/" and a name, so the folder must come without a closing slash.
    EXPECT_NE(self.back(), '/');
    EXPECT_EQ(plat::proc::ModuleDir(nullptr), "");
    int local = 0;  // the stack belongs to no loaded file
    EXPECT_EQ(plat::proc::ModuleDir(&local), "");
}

}  // namespace
