// hxrlink as a person uses it: the exit status and the one error line of each failure, several
// files, terminal wildcards and folder trees both ways, and the interactive shell on a
// pseudo-terminal. hxrterm plays the terminal on 127.0.0.1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/pty_program.h"
#include "support/tool_process.h"

namespace fs = std::filesystem;
using namespace tooltest;

namespace {

class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X's, so it needs a string of its own, which
        // then names the folder.
        std::string pattern = (fs::temp_directory_path() / "hxrcli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        root_ = dir_ / "root";
        // The empty folder is there for the ls row that has to succeed with no output.
        fs::create_directories(root_ / "RamDisk" / "empty");
        port_ = FreePort();
        ASSERT_GT(port_, 0);
    }
    void TearDown() override {
        // The server is let go before the folder it serves and runs in is removed. The error_code
        // form keeps a failed removal from throwing out of TearDown.
        serve_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Port() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
    void Serve() {
        serve_ = std::make_unique<ToolProcess>(
            "hxrterm",
            std::vector<std::string>{"serve", Port(), "--root", root_.string(), "--timeout", "5"},
            dir_, "serve");
        // Link() may follow at once, so Serve() returns only after the wait for the port.
        ASSERT_TRUE(WaitListening(port_)) << serve_->Err();
    }
    Finished Link(std::vector<std::string> words) {
        // The time-out and the port come before the caller's words, so these may begin with a
        // command or with a further option: Link({"ls", "\\x"}) runs hxrlink -t 5 PORT ls \x.
        std::vector<std::string> args{"-t", "5", Port()};
        args.insert(args.end(), words.begin(), words.end());
        return RunTool("hxrlink", args, dir_);
    }

    fs::path dir_;
    fs::path root_;
    int port_ = 0;
    // Null until Serve() is called.
    std::unique_ptr<ToolProcess> serve_;
};

// All rows run in order against one server and the same files, so a row must not disturb what a
// later one needs.
TEST_F(CommandLineTest, EveryFailureHasItsStatusAndOneLine) {
    Serve();
    WriteFile(dir_ / "folder" / "f.txt", "f");
    WriteFile(dir_ / "have.txt", "here already");
    // CP932 has neither U+00E4 nor U+1F600. The file exists here, so the put row can fail only on
    // the name it would get on the terminal.
    WriteFile(dir_ / "\u00e4\U0001F600.txt", "a name the terminal cannot hold");
    // The same name with other text on each side: if the get overwrote the local file, the check
    // at the end would read "on the terminal".
    WriteFile(root_ / "RamDisk" / "have.txt", "on the terminal");
    // One file inside is enough to make the rm of this folder fail.
    WriteFile(root_ / "RamDisk" / "full" / "x.txt", "x");
    // No server is started on this second port, so a connection to it is refused.
    const std::string closed = "127.0.0.1:" + std::to_string(FreePort());
    struct Case {
        std::vector<std::string> args;  // after "-t 5 PORT" unless it starts with "!"
        int status;
        std::string line;  // the whole last line of standard error
    };
    const std::vector<Case> cases = {
        {{"put", "folder", "\\RamDisk\\"},
         1,
         "hxrlink: put folder: is a directory (-r sends a folder) (HXCOMM_INCOMPLETE (-308))"},
        {{"put", "absent.txt", "\\RamDisk\\"},
         1,
         "hxrlink: put absent.txt: no such file or folder (HXCOMM_FILENOTFOUND (-309))"},
        {{"ls", "\\RamDisk\\missing\\"},
         1,
         "hxrlink: ls \\RamDisk\\missing\\: not found on the terminal (HXCOMM_FILENOTFOUND "
         "(-309))"},
        {{"ls", "\\RamDisk\\empty\\"}, 0, ""},
        {{"get", "\\RamDisk\\nothing.txt"},
         1,
         "hxrlink: get \\RamDisk\\nothing.txt to " + (dir_ / "nothing.txt").string() +
             ": no such file or folder on the terminal (HXCOMM_FILENOTFOUND (-309))"},
        {{"get", "--no-overwrite", "\\RamDisk\\have.txt"},
         1,
         "hxrlink: get \\RamDisk\\have.txt to " + (dir_ / "have.txt").string() +
             ": the file exists already (--no-overwrite) (HXCOMM_NOTOVERWRITE (-305))"},
        {{"get", "\\RamDisk\\have.txt", "no-dir/x.txt"},
         1,
         "hxrlink: get \\RamDisk\\have.txt to " + (dir_ / "no-dir" / "x.txt").string() +
             ": no such folder " + (dir_ / "no-dir").string() + " (HXCOMM_FILENOTFOUND (-309))"},
        {{"rm", "\\RamDisk\\full"},
         1,
         "hxrlink: rm \\RamDisk\\full: the folder is not empty (HXCOMM_OTHER (-306))"},
        {{"mv", "\\..\\up", "\\x"},
         1,
         "hxrlink: mv \\..\\up: the path would leave the terminal's folder (HXCOMM_INCOMPLETE "
         "(-308))"},
        {{"rm", "\\RamDisk\\\u00e4\U0001F600.txt"},
         1,
         "hxrlink: rm \\RamDisk\\\u00e4\U0001F600.txt: the terminal's code page (CP932) cannot "
         "hold the name (HXCOMM_INCOMPLETE (-308))"},
        {{"put", "\u00e4\U0001F600.txt", "\\RamDisk\\"},
         1,
         "hxrlink: put " + (dir_ / "\u00e4\U0001F600.txt").string() +
             " to \\RamDisk\\\u00e4\U0001F600.txt: the terminal's code page (CP932) cannot "
             "hold the name (HXCOMM_INCOMPLETE (-308))"},
        {{"get", "\\RamDisk\\*.none", "."},
         1,
         "hxrlink: get \\RamDisk\\*.none: no match on the terminal (HXCOMM_FILENOTFOUND (-309))"},
        {{"!", "-t", "1", "tcp:" + closed, "connect"},
         1,
         "hxrlink: connect to " + closed + ": nothing listening at " + closed +
             " (connection refused) (HXCOMM_NOTFOUND (-315))"},
        {{"!", "-t", "1", (dir_ / "no-such-tty").string(), "connect"},
         1,
         "hxrlink: connect to " + (dir_ / "no-such-tty").string() + ": no such serial device " +
             (dir_ / "no-such-tty").string() + " (HXCOMM_NOTFOUND (-315))"},
        {{"!", (dir_ / "no-such-tty").string(), "listen"},
         1,
         "hxrlink: listen on " + (dir_ / "no-such-tty").string() + ": no such serial device " +
             (dir_ / "no-such-tty").string() + " (HXCOMM_NOTFOUND (-315))"},
        {{"!", "tcpp:127.0.0.1:5", "connect"}, 2, "Try 'hxrlink --help'."},
        {{"!", "-x", Port(), "connect"}, 2, "Try 'hxrlink --help'."},
    };
    // The rows with status 2 are usage errors and end with the hint, so only the hint is compared
    // here; their reasons are checked after the loop.
    for (const Case& c : cases) {
        const bool raw = c.args.front() == "!";
        const Finished f =
            raw ? RunTool("hxrlink", {c.args.begin() + 1, c.args.end()}, dir_) : Link(c.args);
        // In a raw row word 0 is the "!" marker, so the label starts from word 1.
        const std::string label = c.args[raw ? 1 : 0] + " " + c.args.back();
        EXPECT_EQ(f.status, c.status) << label << ": " << f.err;
        // Searching from size - 2 steps over the closing newline. For "a\nb\n" (4 characters) the
        // search starts at 2 and finds the newline at 1, so the last line is "b\n". With a single
        // line nothing is found and the whole text is taken.
        const size_t cut = f.err.empty() ? 0 : f.err.rfind('\n', f.err.size() - 2);
        const std::string last =
            f.err.empty() ? "" : f.err.substr(cut == std::string::npos ? 0 : cut + 1);
        // A row with an empty line demands that standard error holds nothing at all.
        EXPECT_EQ(last, c.line.empty() ? "" : c.line + "\n") << label;
    }
    // The usage errors say what was wrong before the hint.
    EXPECT_NE(RunTool("hxrlink", {"-x", Port()}, dir_).err.find("unknown option -x"),
              std::string::npos);
    EXPECT_NE(
        RunTool("hxrlink", {"tcpp:1.2.3.4:5", "connect"}, dir_).err.find("unknown port scheme"),
        std::string::npos);
    // Nothing was written by the failed gets.
    EXPECT_EQ(ReadFile(dir_ / "have.txt"), "here already");
    EXPECT_FALSE(fs::exists(dir_ / "nothing.txt"));
}

// The steps build on each other: the gets fetch what the puts before them left on the terminal.
TEST_F(CommandLineTest, ManyFilesWildcardsAndTreesRoundTrip) {
    Serve();
    const std::string big = RandomBytes(300000, 4);
    WriteFile(dir_ / "up" / "a.txt", "alpha");
    WriteFile(dir_ / "up" / "b.bin", big);
    WriteFile(dir_ / "up" / "deep" / "c.txt", "gamma");
    WriteFile(dir_ / "one.txt", "one");
    WriteFile(dir_ / "two.txt", "two");
    fs::create_directories(dir_ / "down");
    fs::create_directories(dir_ / "tree");

    // \RamDisk\many does not exist yet and has no closing backslash; with two sources it is still
    // taken as a folder and created.
    Finished f = Link({"put", "one.txt", "two.txt", "\\RamDisk\\many"});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(ReadFile(root_ / "RamDisk" / "many" / "one.txt"), "one");
    EXPECT_EQ(ReadFile(root_ / "RamDisk" / "many" / "two.txt"), "two");
    EXPECT_NE(f.err.find("hxrlink: 2 files sent"), std::string::npos) << f.err;

    f = Link({"put", "-r", "up", "\\RamDisk\\"});
    ASSERT_EQ(f.status, 0) << f.err;
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print 300000 random bytes.
    EXPECT_TRUE(ReadFile(root_ / "RamDisk" / "up" / "b.bin") == big);
    EXPECT_EQ(ReadFile(root_ / "RamDisk" / "up" / "deep" / "c.txt"), "gamma");

    // *.TXT has to match a.txt whatever the case, and t* takes two.txt but not one.txt, which
    // makes the 2 files counted below. Without -r the folder deep is not entered.
    f = Link({"get", "\\RamDisk\\up\\*.TXT", "\\RamDisk\\many\\t*", "down"});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(ReadFile(dir_ / "down" / "a.txt"), "alpha");
    EXPECT_EQ(ReadFile(dir_ / "down" / "two.txt"), "two");
    EXPECT_FALSE(fs::exists(dir_ / "down" / "b.bin"));
    EXPECT_FALSE(fs::exists(dir_ / "down" / "deep"));
    EXPECT_NE(f.err.find("hxrlink: 2 files received"), std::string::npos) << f.err;

    // tree exists already, so the folder arrives inside it as tree/up.
    f = Link({"get", "-r", "\\RamDisk\\up", "tree"});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(ReadFile(dir_ / "tree" / "up" / "a.txt"), "alpha");
    EXPECT_TRUE(ReadFile(dir_ / "tree" / "up" / "b.bin") == big);
    EXPECT_EQ(ReadFile(dir_ / "tree" / "up" / "deep" / "c.txt"), "gamma");

    // One file that fails does not stop the others with --keep-going; the status is the first
    // failure's.
    f = Link({"--keep-going", "get", "\\RamDisk\\many\\one.txt", "\\RamDisk\\gone.txt",
              "\\RamDisk\\up\\a.txt", "down"});
    // The missing file stands in the middle, so the count of 2 received shows that the last one
    // was still fetched, over the a.txt left in down by the wildcard get.
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(ReadFile(dir_ / "down" / "one.txt"), "one");
    EXPECT_NE(f.err.find("get \\RamDisk\\gone.txt"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("2 files received, 1 failed"), std::string::npos) << f.err;
}

// With a port and no command hxrlink starts its shell. The prompt carries the current terminal
// folder, so waiting for it shows both that a command is over and where the shell stands.
TEST_F(CommandLineTest, ShellOnAPseudoTerminal) {
    Serve();
    WriteFile(root_ / "RamDisk" / "notes.txt", "shell notes");
    WriteFile(dir_ / "local.txt", "typed up");
    PtyProgram shell({"-t", "5", Port()}, dir_);
    ASSERT_TRUE(shell.Await("hxrlink \\> ")) << shell.screen();
    shell.Type("cd RamDisk\n");
    ASSERT_TRUE(shell.Await("hxrlink \\RamDisk\\> ")) << shell.screen();
    // Completion of a terminal name: "no" and a tab become "notes.txt".
    shell.Type("get no\t\n");
    // notes.txt is the only name in \RamDisk that begins with "no", so the tab has one completion.
    // The local file is read only after the prompt is back.
    ASSERT_TRUE(shell.Await("hxrlink \\RamDisk\\> ")) << shell.screen();
    EXPECT_EQ(ReadFile(dir_ / "notes.txt"), "shell notes") << shell.screen();
    // The name is typed without its folder, so the echo of the typed text cannot satisfy the wait
    // for \RamDisk\sent.txt below.
    shell.Type("put local.txt sent.txt\nls\n");
    ASSERT_TRUE(shell.Await("\\RamDisk\\sent.txt")) << shell.screen();
    EXPECT_EQ(ReadFile(root_ / "RamDisk" / "sent.txt"), "typed up");
    shell.Type("pwd\nrm missing.txt\n");
    // The answer of pwd, not a prompt: a prompt has "> " after the folder. The pseudo-terminal
    // turns the newline into \r\n.
    ASSERT_TRUE(shell.Await("\\RamDisk\\\r\n")) << shell.screen();
    ASSERT_TRUE(
        shell.Await("hxrlink: rm \\RamDisk\\missing.txt: no such file or folder on the "
                    "terminal (HXCOMM_FILENOTFOUND (-309))"))
        << shell.screen();
    // End of input quits.
    ASSERT_TRUE(shell.Await("hxrlink \\RamDisk\\> ")) << shell.screen();
    // Ctrl-D counts as end of input only on an empty line, hence the wait for the prompt before
    // it. The failed rm does not show in the shell's exit status.
    shell.Type("\x04");
    EXPECT_EQ(shell.Wait(), 0) << shell.screen();
}

}  // namespace
