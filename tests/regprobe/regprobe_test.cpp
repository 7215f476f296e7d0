/*
 * Checks a registry lookup against a small store file, first as a function call and then as the
 * built program. The fixture writes the store to a fresh directory and points HXR_REGISTRY at it,
 * and both the function and the spawned program find it through that variable. One table of
 * arguments and results drives both ways, so they cannot drift apart. Further tests cover a
 * missing store, a failed allocation and the text that explains each failure.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/regprobe/reg_probe.h"

// Handed to the spawned program so that it inherits the HXR_REGISTRY set by the fixture.
extern char** environ;

namespace fs = std::filesystem;

namespace {

const char kStore[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1]\r\n"
    "\"LCID\"=dword:00000804\r\n"
    "\"Name\"=\"text\"\r\n"
    "\"Blob\"=hex:01,02\r\n"
    "\"Short\"=hex(4):05\r\n"
    "\"Eight\"=hex(4):07,01,00,00,ff,ff,ff,ff\r\n"
    "\"Nine\"=hex(4):01,02,03,04,05,06,07,08,09\r\n"
    "\"Empty\"=hex(4):\r\n"
    "\"High\"=dword:80000000\r\n"
    "\"Bad\"=dword:zz\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\HX]\r\n"
    "\"Count\"=dword:0000002a\r\n"
    "\r\n"
    "[HKEY_CLASSES_ROOT\\CLSID\\X]\r\n"
    "\r\n"
    "[HKEY_USERS\\S-1\\Control]\r\n"
    "\"n\"=dword:00000003\r\n";

// Holds a list of arguments rather than one, so that giving none or two can be tested as well.
struct Case {
    std::vector<std::string> args;
    int32_t expected;
};

// Results that are not data mean: -1 no such key, -2 value missing or unreadable, -3 malformed
// path or wrong argument count. A path ending in a backslash asks for the key alone and gives 0 if
// it exists. Values of other types also give 0. "Eight" yields its low four bytes, 07 01 00 00,
// read as 0x107; "Nine" is over the limit of 8 bytes. Repeated backslashes are accepted after the
// root and at the end, but between keys they make an empty name.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\LCID"}, 2052},
        {{"HKEY_LOCAL_MACHINE\\\\\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\LCID"}, 2052},
        {{"HKEY_LOCAL_MACHINE\\software\\veldane\\hx\\hx-rpa1_rpb1\\lcid"}, 2052},
        {{"hkey_local_machine\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\LCID"}, 2052},
        {{"Hkey_Current_User\\Software\\HX\\Count"}, 42},
        {{"HKEY_CURRENT_USER\\Software\\HX\\Count"}, 42},
        {{"HKEY_USERS\\S-1\\Control\\n"}, 3},
        // Key alone.
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\"}, 0},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\\\\\"}, 0},
        {{"HKEY_CLASSES_ROOT\\CLSID\\X\\"}, 0},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing\\"}, -1},
        {{"HKEY_CURRENT_USER\\SOFTWARE\\VELDANE\\"}, -1},
        // Values of other types, missing and unreadable ones.
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\Name"}, 0},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\Blob"}, 0},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\Missing"}, -2},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\Nine"}, -2},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\Bad"}, -2},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\Short"}, 5},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\Eight"}, 0x107},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\Empty"}, 0},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\High"}, INT32_MIN},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing\\LCID"}, -1},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\\\VELDANE\\LCID"}, -1},  // an empty key name
        // Malformed paths and roots.
        {{"HKLM\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\LCID"}, -3},
        {{"HKEY_CURRENT_CONFIG\\System\\x"}, -3},
        {{"HKEY_LOCAL_MACHINE"}, -3},
        {{"HKEY_LOCAL_MACHINE\\"}, -3},
        {{"HKEY_LOCAL_MACHINE\\\\\\"}, -3},
        {{"HKEY_LOCAL_MACHINE\\LCID"}, -3},
        {{"HKEY_LOCAL_MACHINE\\\\LCID"}, -3},
        {{"\\SOFTWARE\\VELDANE\\"}, -3},
        {{""}, -3},
        {{}, -3},
        {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\", "HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\"},
         -3},
    };
    return cases;
}

// The brackets keep an empty argument, shown as [], apart from no argument at all.
std::string Describe(const Case& c) {
    std::string s = "args:";
    for (const auto& a : c.args) s += " [" + a + "]";
    return s;
}

// Gives each test its own store, so the tests that delete the file do not disturb the others.
class RegProbe : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be a writable array, because mkdtemp replaces the X characters in place with the
        // name it made.
        char tmpl[] = "/tmp/hxr_probe_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        file_ = dir_ / "registry.reg";
        // Binary mode keeps the \r\n line ends as written. The unnamed stream closes at the end of
        // the statement, so the file is complete before anything reads it.
        std::ofstream(file_, std::ios::binary) << kStore;
        ::setenv("HXR_REGISTRY", file_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("HXR_REGISTRY");
        fs::remove_all(dir_);
    }

    // The pointers borrow from `args`, which outlives the call. The list has no null at its end;
    // its length gives the count.
    static int32_t Call(const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        return regprobe::Probe(argv);
    }

    // Runs the built program; returns its standard output and exit status.
    static std::pair<std::string, int> Run(const std::vector<std::string>& args) {
        // Needs a named variable, since argv[0] points into it until the spawn is done.
        const std::string program = std::string(HXR_BIN_DIR) + "/hxRegProbe";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) return {"pipe failed", -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The program's standard output becomes the write end of the pipe, and it drops the read
        // end, which only the parent uses.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        // The parent closes its own write end right after this. While that stayed open, the read
        // loop below would never see the end of the output.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            return {"spawn failed", -1};
        }
        // Output is read to its end before waiting for the exit. In the reverse order, a program
        // that filled the pipe would block while the parent waited for it.
        std::string text;
        char buf[256];
        ssize_t n;
        while ((n = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A program that did not exit normally gives -1, which no real exit status from 0 to 255
        // can equal.
        return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(RegProbe, FunctionFollowsTheTable) {
    for (const auto& c : Cases()) EXPECT_EQ(Call(c.args), c.expected) << Describe(c);
}

// The printed number is complete, but an exit status keeps 8 bits: -1 becomes 255, 2052 (0x804)
// becomes 4, and INT32_MIN becomes 0. A status of 0 therefore does not prove a result of 0.
TEST_F(RegProbe, ProgramPrintsTheResultAndExitsWithItsLowByte) {
    for (const auto& c : Cases()) {
        auto [out, status] = Run(c.args);
        EXPECT_EQ(out, std::to_string(c.expected) + "\n") << Describe(c);
        EXPECT_EQ(status, static_cast<int>(static_cast<uint32_t>(c.expected) & 0xFF))
            << Describe(c);
    }
}

// A missing store gives the same -1 as a missing key, both for a value path and for a key path.
TEST_F(RegProbe, NoStoreFileMeansNoKey) {
    fs::remove(file_);
    EXPECT_EQ(Call({"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\LCID"}), -1);
    EXPECT_EQ(Call({"HKEY_LOCAL_MACHINE\\SOFTWARE\\"}), -1);
    EXPECT_FALSE(fs::exists(file_));  // reading never creates the store
}

// The second parameter replaces the allocator. One that returns null gives -4 even though the path
// itself is good.
TEST_F(RegProbe, NoMemoryForTheWorkingCopy) {
    const char* args[] = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1\\LCID"};
    EXPECT_EQ(regprobe::Probe(args, [](size_t) -> char* { return nullptr; }), -4);
    // The argument is checked for count first, as the working copy is made of the one argument.
    EXPECT_EQ(regprobe::Probe({}, [](size_t) -> char* { return nullptr; }), -3);
}

// Each failure says why, for a person reading standard error.
TEST_F(RegProbe, FailuresSayWhy) {
    const std::string file = file_.string();
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1";
    // Pairs each argument with the exact text expected. The last pair is a successful lookup,
    // which must leave the text empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing\\LCID",
         "no such key HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing in " + file},
        {key + "\\Missing", "no such value " + key + "\\Missing in " + file},
        {key + "\\Bad", "malformed line 12 in " + file + " (value " + key + "\\Bad)"},
        {key + "\\Nine", "value " + key + "\\Nine is larger than 8 bytes"},
        {"HKLM\\SOFTWARE\\x", "unknown root \"HKLM\""},
        {"HKEY_LOCAL_MACHINE", "expected ROOT\\KEY\\VALUE or ROOT\\KEY\\"},
        {key + "\\LCID", ""},
    };
    for (const auto& [arg, expected] : cases) {
        const char* argv[] = {arg.c_str()};
        std::string why;
        regprobe::Probe(argv, nullptr, &why);
        EXPECT_EQ(why, expected) << arg;
    }
    // The result alone cannot tell a missing store from a missing key, as both are -1; the message
    // can.
    fs::remove(file_);
    const char* argv[] = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\"};
    std::string why;
    EXPECT_EQ(regprobe::Probe(argv, nullptr, &why), -1);
    EXPECT_EQ(why, "no store file " + file);
}

}  // namespace
