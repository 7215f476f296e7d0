// hxrlink and hxrterm, the real programs, against each other over 127.0.0.1.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/tool_process.h"

namespace fs = std::filesystem;
using namespace tooltest;

namespace {

// The newline at the end adds no empty line: "TERM-7\n" gives one line. Empty lines in the middle
// are kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Each test gets a temporary folder as the current folder of hxrlink, with root below it as the
// storage of the terminal. Serve() hands the running server to the test, which keeps it alive for
// as long as it needs it, and Link() runs one hxrlink command to its end.
class ToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hxrtools-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        root_ = dir_ / "root";
        fs::create_directories(root_);
        port_ = FreePort();
        ASSERT_GT(port_, 0);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string Port() const { return "tcp:127.0.0.1:" + std::to_string(port_); }

    // hxrterm serving root_ in the background.
    std::unique_ptr<ToolProcess> Serve(std::vector<std::string> extra = {}) {
        // TERM-7 is the name that connect has to print. The extra words go last and add options
        // such as --once or --log.
        std::vector<std::string> args{"serve",  Port(),   "--root",    root_.string(),
                                      "--name", "TERM-7", "--timeout", "5"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto p = std::make_unique<ToolProcess>("hxrterm", args, dir_, "serve");
        EXPECT_TRUE(p->started());
        EXPECT_TRUE(WaitListening(port_)) << p->Err();
        return p;
    }

    // The protocol is a string because the parameter of the suite is passed straight to the
    // option.
    Finished Link(std::vector<std::string> words, const std::string& protocol = "512") {
        std::vector<std::string> args{"--timeout", "5", "--protocol", protocol, Port()};
        args.insert(args.end(), words.begin(), words.end());
        return RunTool("hxrlink", args, dir_);
    }

    fs::path dir_;
    fs::path root_;
    int port_ = 0;
};

// Joins the folders and helpers of ToolsTest with a protocol parameter, so that each TEST_P below
// runs once per protocol.
class ToolsBothVersions : public ToolsTest, public ::testing::WithParamInterface<const char*> {};

// One server takes all the commands, each hxrlink run being a connection of its own. The order
// matters: ls, get and the refused put need the data.bin sent first, and rm removes what mv made.
TEST_P(ToolsBothVersions, EveryCommandAgainstSimulatedTerminal) {
    const std::string v = GetParam();
    auto serve = Serve();
    // 1572881 random bytes, which hardly compress, then 300000 equal ones, which compress very
    // well: 1872881 bytes in all, an odd length that fills no round number of blocks.
    const std::string data = RandomBytes(1536 * 1024 + 17, 7) + std::string(300000, 'x');
    WriteFile(dir_ / "local.bin", data);
    WriteFile(dir_ / "empty.bin", "");
    WriteFile(root_ / "RamDisk" / "old.txt", "old");

    Finished f = Link({"connect"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, "TERM-7\n");

    // \RamDisk\new is not there yet; the put has to create it.
    f = Link({"put", "local.bin", "\\RamDisk\\new\\data.bin"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(ReadFile(root_ / "RamDisk" / "new" / "data.bin"), data);
    f = Link({"put", "empty.bin", "A:\\"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    ASSERT_TRUE(fs::exists(root_ / "empty.bin"));
    EXPECT_EQ(fs::file_size(root_ / "empty.bin"), 0u);

    f = Link({"ls", "\\RamDisk\\new\\"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    ASSERT_EQ(Lines(f.out).size(), 1u) << f.out;
    // The fields are split at white space: kind, size, date, time and the full path. That works
    // here because the path has no space in it.
    std::istringstream entry(f.out);
    std::string kind, date, time, name;
    uint64_t size = 0;
    entry >> kind >> size >> date >> time >> name;
    EXPECT_EQ(kind, "file");
    EXPECT_EQ(size, data.size());
    EXPECT_EQ(name, "\\RamDisk\\new\\data.bin");

    f = Link({"get", "\\RamDisk\\new\\data.bin", "back.bin"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(ReadFile(dir_ / "back.bin"), data);
    f = Link({"get", "\\empty.bin"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    ASSERT_TRUE(fs::exists(dir_ / "empty.bin"));
    EXPECT_EQ(fs::file_size(dir_ / "empty.bin"), 0u);

    // The target folder moved does not exist before, so mv has to create it as well.
    f = Link({"mv", "\\RamDisk\\old.txt", "\\RamDisk\\moved\\renamed.txt"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_FALSE(fs::exists(root_ / "RamDisk" / "old.txt"));
    EXPECT_EQ(ReadFile(root_ / "RamDisk" / "moved" / "renamed.txt"), "old");

    f = Link({"rm", "\\RamDisk\\moved\\renamed.txt"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_FALSE(fs::exists(root_ / "RamDisk" / "moved" / "renamed.txt"));

    // Failures: one line with the result, a non-zero status.
    for (const auto& words :
         std::vector<std::vector<std::string>>{{"rm", "\\RamDisk\\missing.txt"},
                                               {"get", "\\missing.bin"},
                                               {"mv", "\\missing", "\\other"},
                                               {"put", "no-such-local.bin", "\\x.bin"}}) {
        // Each of the four commands meets a missing file, on the terminal or here, and all must
        // give the same result code.
        f = Link(words, v);
        EXPECT_EQ(f.status, 1) << words[0];
        EXPECT_PRED2(OneErrorLine, f.err, "HXCOMM_FILENOTFOUND (-309)") << words[0];
    }
    // Uses the data.bin that the first put left behind.
    f = Link({"put", "--no-overwrite", "local.bin", "\\RamDisk\\new\\data.bin"}, v);
    EXPECT_EQ(f.status, 1);
    EXPECT_PRED2(OneErrorLine, f.err, "HXCOMM_NOTOVERWRITE (-305)");
    // Nothing escapes the terminal's root.
    f = Link({"put", "local.bin", "\\..\\..\\escaped.bin"}, v);
    // From root_, one step up is dir_ and two steps are its parent, so both places are looked at.
    EXPECT_FALSE(fs::exists(dir_ / "escaped.bin"));
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escaped.bin"));

    // The stop ends this session only. The server was started without --once and goes on until
    // SIGTERM.
    f = Link({"stop", "HXCOMM_OK"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    // A server that serves until stopped ends cleanly on SIGTERM.
    serve->Signal(SIGTERM);
    const Finished s = serve->Wait();
    EXPECT_EQ(s.status, 0) << s.err;
}

// With --once the server ends after its first connection, so the batch can succeed only if all its
// lines share one.
TEST_P(ToolsBothVersions, BatchRunsInOneConnectionAndStopEndsTheServer) {
    const std::string v = GetParam();
    auto serve = Serve({"--once"});
    const std::string data = RandomBytes(200000, 3);
    WriteFile(dir_ / "in.bin", data);
    // The comment and the empty line must be skipped, and the quotes keep the name with a space
    // together. Every command works on the file the put left; the last line hands -314 to the
    // terminal.
    WriteFile(dir_ / "cmds.txt",
              "# one connection for all\n"
              "connect\n"
              "put in.bin \"\\RamDisk\\with space.bin\"\n"
              "\n"
              "ls \\RamDisk\\\n"
              "get \"\\RamDisk\\with space.bin\" out.bin\n"
              "mv \"\\RamDisk\\with space.bin\" \\RamDisk\\b.bin\n"
              "rm \\RamDisk\\b.bin\n"
              "stop -314\n");
    const Finished f = RunTool(
        "hxrlink", {"--timeout", "5", "--protocol", v, "--batch", "cmds.txt", Port()}, dir_);
    // The code given to stop is no failure of hxrlink itself; it shows up in the exit status and
    // last line of the server below.
    EXPECT_EQ(f.status, 0) << f.err;
    const auto lines = Lines(f.out);
    // One line from connect and one from ls; the other commands may print nothing to standard
    // output.
    ASSERT_EQ(lines.size(), 2u) << f.out;
    EXPECT_EQ(lines[0], "TERM-7");
    EXPECT_NE(lines[1].find("\\RamDisk\\with space.bin"), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "out.bin"), data);
    EXPECT_FALSE(fs::exists(root_ / "RamDisk" / "b.bin"));

    const Finished s = serve->Wait();
    EXPECT_EQ(s.status, 1);
    const auto err = Lines(s.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "HXCOMM_REFUSED (-314)");
    size_t connections = 0;
    // The comparison adds 1 for each line that holds the word and 0 for the rest.
    for (const auto& l : err) connections += l.find("connected") != std::string::npos;
    EXPECT_EQ(connections, 1u) << s.err;
}

TEST_P(ToolsBothVersions, ListingOf2500EntriesComesWhole) {
    const std::string v = GetParam();
    fs::create_directories(root_ / "many");
    // Names run from f0 to f2499, and the first and the last are looked for by name at the end.
    for (int i = 0; i < 2500; ++i) WriteFile(root_ / "many" / ("f" + std::to_string(i)), "z");
    auto serve = Serve();
    const Finished f = Link({"ls", "\\many\\"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    std::set<std::string> names;
    // Keeps what follows the last backslash: a path \many\f7 gives f7. The set drops repeats, so
    // 2500 lines with 2500 different names mean that no entry came twice or got lost.
    for (const auto& line : Lines(f.out)) names.insert(line.substr(line.rfind('\\') + 1));
    EXPECT_EQ(Lines(f.out).size(), 2500u);
    EXPECT_EQ(names.size(), 2500u);
    EXPECT_TRUE(names.count("f0") && names.count("f2499"));
}

// The roles are turned round: hxrlink waits and hxrterm calls. What the terminal puts lands in
// recv, and what it gets or lists comes from send.
TEST_P(ToolsBothVersions, TerminalCallsListeningPc) {
    const std::string v = GetParam();
    fs::create_directories(dir_ / "recv");
    fs::create_directories(dir_ / "send");
    fs::create_directories(dir_ / "term");
    const std::string up = RandomBytes(700000, 11);
    // A long run of one byte followed by random bytes, 501000 in all, so both easy and hard data
    // pass in one file.
    const std::string down = std::string(500000, 'a') + RandomBytes(1000, 5);
    WriteFile(dir_ / "term" / "up.bin", up);
    WriteFile(dir_ / "send" / "down.bin", down);
    ToolProcess listen("hxrlink",
                       {"--timeout", "5", "--recv-folder", "recv", "--send-folder", "send",
                        "tcp:127.0.0.1:" + std::to_string(port_), "listen"},
                       dir_, "listen");
    ASSERT_TRUE(WaitListening(port_)) << listen.Err();

    // Runs in dir_/term, so up.bin and got.bin are the terminal's own files. hxrlink stays the
    // same process through all three calls.
    auto call = [&](std::vector<std::string> words) {
        std::vector<std::string> args{"call",      Port(), "--name",     "HT-CALLER",
                                      "--timeout", "5",    "--protocol", v};
        args.insert(args.end(), words.begin(), words.end());
        const Finished f = RunTool("hxrterm", args, dir_ / "term");
        // The listener takes the next call once it is waiting again.
        EXPECT_TRUE(WaitListening(port_));
        return f;
    };
    Finished f = call({"put", "up.bin", "\\RamDisk\\up.bin"});
    ASSERT_EQ(f.status, 0) << f.err;
    // The terminal path is rebuilt below the receive folder, RamDisk included.
    EXPECT_EQ(ReadFile(dir_ / "recv" / "RamDisk" / "up.bin"), up);
    f = call({"get", "\\down.bin", "got.bin"});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(ReadFile(dir_ / "term" / "got.bin"), down);
    f = call({"ls", "\\"});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.out.find("down.bin"), std::string::npos);

    // Ctrl-C is the usual way to end a listener, so SIGINT must count as a clean end.
    listen.Signal(SIGINT);
    const Finished l = listen.Wait();
    EXPECT_EQ(l.status, 0) << l.err;
    EXPECT_NE(l.err.find("terminal \"HT-CALLER\" connected"), std::string::npos) << l.err;
}

// The version asked for decides the kind of data blocks the terminal sends (its session log
// names each message it sends by its type code: 0x3 run-length, 0x8 deflate).
TEST_P(ToolsBothVersions, ProtocolOptionChoosesTheBlockKind) {
    const std::string v = GetParam();
    WriteFile(root_ / "f.bin", RandomBytes(100000, 3));
    // --once lets the server end by itself after the get, so the Wait() below returns and the log
    // is complete when it is read.
    auto serve = Serve({"--once", "--log", (dir_ / "term.log").string()});
    const Finished f = Link({"get", "\\f.bin", "f.bin"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    serve->Wait();
    std::string log = ReadFile(dir_ / "term.log");
    // The log is UTF-16, where each ASCII character has a zero byte beside it. With the zero bytes
    // taken out, plain text such as "SD:M[0x3]" can be searched for.
    log.erase(std::remove(log.begin(), log.end(), '\0'), log.end());
    const bool plain = log.find("SD:M[0x3]") != std::string::npos;
    const bool deflate = log.find("SD:M[0x8]") != std::string::npos;
    // Checked both ways: 256 must show 0x3 and no 0x8, and 512 the reverse.
    EXPECT_EQ(plain, v == "256") << log.substr(0, 2000);
    EXPECT_EQ(deflate, v == "512");
}

INSTANTIATE_TEST_SUITE_P(Protocol, ToolsBothVersions, ::testing::Values("256", "512"));

// The port was picked in SetUp but nothing serves it in this test.
TEST_F(ToolsTest, ConnectWhereNobodyListensIsNotFound) {
    const Finished f = RunTool("hxrlink", {"--timeout", "1", Port(), "connect"}, dir_);
    EXPECT_EQ(f.status, 1);
    const std::string address = "127.0.0.1:" + std::to_string(port_);
    ASSERT_FALSE(Lines(f.err).empty());
    EXPECT_EQ(Lines(f.err).back(), "hxrlink: connect to " + address + ": nothing listening at " +
                                       address + " (connection refused) (HXCOMM_NOTFOUND (-315))");
}

TEST_F(ToolsTest, ListenNobodyCallsTimesOut) {
    // With --timeout given, listen waits for a call for that long only, here one second.
    const Finished f = RunTool("hxrlink", {"--timeout", "1", Port(), "listen"}, dir_);
    EXPECT_EQ(f.status, 1);
    ASSERT_FALSE(Lines(f.err).empty());
    EXPECT_PRED2(LastErrorLine, f.err, "HXCOMM_TIMEOUT (-312)");
}

// Status 2 is for a command line that cannot be used, 1 for a link that failed. No server runs
// here, so arguments let through by mistake would not end with 2 from the link.
TEST_F(ToolsTest, BadArgumentsExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {Port(), "frobnicate"},
        {Port(), "put", "only-one"},
        {Port(), "stop", "HXCOMM_NOSUCH"},
        {"--timeout", "0", Port(), "connect"},
        {"--timeout", "51", Port(), "connect"},
        {"--protocol", "300", Port(), "connect"},
        {"--bogus", Port(), "connect"},
        {"tcp:127.0.0.1:70000", "connect"},
        {"tcp:no.such.host:5", "connect"},
        {"--batch", "missing.txt", Port()},
        {Port(), "listen", "extra"},
        {"--recv-folder", "no-such-folder", Port(), "listen"},
    };
    for (const auto& args : cases) {
        const Finished f = RunTool("hxrlink", args, dir_);
        // back() must not be called on the row without arguments, so that one gets an empty label.
        EXPECT_EQ(f.status, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(f.err.find("hxrlink: "), std::string::npos);
    }
    // For hxrterm: a missing root option, a root that does not exist, a command that call does not
    // know, and an unknown mode.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"serve", Port()},
                                               {"serve", Port(), "--root", "no-such"},
                                               {"call", Port(), "rm", "x"},
                                               {"walk"}}) {
        EXPECT_EQ(RunTool("hxrterm", args, dir_).status, 2) << args[0];
    }
    EXPECT_EQ(RunTool("hxrlink", {"--help"}, dir_).status, 0);
}

// Bytes in the file a process (or an agent of it) is receiving into: an open file in the
// destination's folder that has no name yet. (Other nameless files a process may hold, such as
// an inherited log of the test runner, do not count.)
uintmax_t ReceivingFileSize(pid_t pid, const fs::path& folder) {
    std::error_code ec;
    // Links in the path are resolved because the open files are listed that way. The closing slash
    // keeps a folder "in" from matching "input".
    const std::string inside = fs::weakly_canonical(folder, ec).string() + "/";
    for (const auto& [fd, target] : OpenFiles(pid)) {
        const std::string name = target.string();
        // rfind from position 0 tests whether the name begins with the folder. Linux adds
        // "(deleted)" to the link of an open file that has no name.
        if (name.rfind(inside, 0) != 0 || name.find("(deleted)") == std::string::npos) continue;
        // The target no longer leads to anything on disk, so the size is asked through the
        // descriptor's path, which still reaches the open file.
        struct stat st {};
        if (::stat(fd.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            return static_cast<uintmax_t>(st.st_size);
    }
    // Also the answer while the file is open but still empty, so a caller can poll until the value
    // rises above 0.
    return 0;
}

// The peer vanishes in the middle of a large file: the link reports it, and no partial file
// stands where the file was going.
TEST_F(ToolsTest, PeerKilledMidTransferLeavesNoPartialFile) {
    // 48 MiB on both sides, one copy for the put and one for the get, so that the transfer lasts
    // long enough to be caught under way.
    const std::string data = RandomBytes(48 * 1024 * 1024, 9);
    WriteFile(dir_ / "big.bin", data);
    WriteFile(root_ / "big.bin", data);
    // terminal_receives picks the process whose open files are watched: hxrterm for a put, hxrlink
    // for a get.
    struct Case {
        std::vector<std::string> words;
        bool terminal_receives;
        fs::path destination;
    };
    const std::vector<Case> cases = {
        {{"put", "big.bin", "\\in\\big.bin"}, true, root_ / "in" / "big.bin"},
        {{"get", "\\big.bin", "down/big.bin"}, false, dir_ / "down" / "big.bin"},
    };
    fs::create_directories(root_ / "in");
    fs::create_directories(dir_ / "down");
    for (const Case& c : cases) {
        // Each case needs a new server, since the one before was killed.
        auto serve = Serve();
        std::vector<std::string> args{"--timeout", "5", Port()};
        args.insert(args.end(), c.words.begin(), c.words.end());
        ToolProcess link("hxrlink", args, dir_, "link");
        // Once the receiver's file (open, still without a name) has grown the transfer is under
        // way: freeze the terminal there and kill it.
        const pid_t receiver = c.terminal_receives ? serve->pid() : link.pid();
        bool under_way = false;
        // Up to 5000 looks with a pause of 1 ms between them, so at least 5 seconds before the
        // case gives up.
        for (int i = 0; i < 5000 && !under_way; ++i) {
            under_way = ReceivingFileSize(receiver, c.destination.parent_path()) > 0;
            if (!under_way) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(under_way) << c.words[0];
        // Stopping it first keeps the terminal from finishing the transfer before the kill;
        // SIGKILL works on a stopped process too.
        serve->Signal(SIGSTOP);
        serve->Signal(SIGKILL);
        serve->Wait();
        const Finished f = link.Wait();
        EXPECT_EQ(f.status, 1) << c.words[0];
        // Either side sees the link go down, whichever way it notices the reset.
        EXPECT_PRED2(OneErrorLine, f.err, "HXCOMM_NETDOWN (-311)") << c.words[0];
        // The file gets its name only when it is whole, so nothing may stand at the destination
        // now.
        EXPECT_FALSE(fs::exists(c.destination)) << c.words[0];
    }
    // The client side cleans up after itself: nothing at all is left in its folder.
    EXPECT_TRUE(fs::is_empty(dir_ / "down"));
}

}  // namespace
