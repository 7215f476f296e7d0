// hxrlink listen, the real program with its listener agent, taking calls from hxrterm over
// 127.0.0.1: each session is reported as it starts and ends, and listening goes on after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/tool_process.h"

namespace fs = std::filesystem;
using namespace tooltest;

namespace {

// Splits captured output so tests can compare whole lines. getline drops the newline, and a final
// newline adds no empty element: "a\nb\n" gives {"a", "b"}, and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Gives each test its own temporary folder and port. The listener works with recv and send, the
// simulated terminal runs in term, so a file moved between the two programs can be checked on both
// sides.
class ToolsListenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "hxrlisten-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (const char* sub : {"recv", "send", "term"}) fs::create_directories(dir_ / sub);
        port_ = FreePort();
        ASSERT_GT(port_, 0);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string Port() const { return "tcp:127.0.0.1:" + std::to_string(port_); }

    // Extra options such as --once go in front of the address and the listen command, which stay
    // last. The caller owns the process and must keep the pointer while calls are made.
    std::unique_ptr<ToolProcess> Listen(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--timeout",     "10",  "--recv-folder", "recv",
                                      "--send-folder", "send"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(Port());
        args.push_back("listen");
        auto p = std::make_unique<ToolProcess>("hxrlink", args, dir_, "listen");
        // Waiting here keeps a following Call from dialling a port nobody has opened yet. It is
        // EXPECT because ASSERT returns without a value, which a function with a result can't do.
        EXPECT_TRUE(WaitListening(port_)) << p->Err();
        return p;
    }

    // One call of a simulated terminal named `name`, run to its end.
    Finished Call(const std::string& name, std::vector<std::string> words) {
        std::vector<std::string> args{"call", Port(), "--name", name, "--timeout", "5"};
        args.insert(args.end(), words.begin(), words.end());
        return RunTool("hxrterm", args, dir_ / "term");
    }

    // Waits until the listener has reported `n` session ends.
    static bool AwaitEnded(const ToolProcess& p, size_t n) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The terminal's exit doesn't prove that the listener has written its report, so the
        // output is read afresh each round. The count covers the listener's whole run: a test
        // passes 1 after its first call and 2 after its second.
        while (Count(p.Err(), " ended: ") < n) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    fs::path dir_;
    int port_ = 0;
};

TEST_F(ToolsListenTest, TwoSessionsInARowAreReportedInOrder) {
    const std::string up = RandomBytes(300000, 17);
    WriteFile(dir_ / "term" / "up.bin", up);
    WriteFile(dir_ / "send" / "down.txt", "for the second terminal");
    auto listen = Listen();

    Finished f = Call("HT-ONE", {"put", "up.bin", "\\RamDisk\\up.bin"});
    ASSERT_EQ(f.status, 0) << f.err;
    ASSERT_TRUE(AwaitEnded(*listen, 1)) << listen->Err();
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print 300000 random bytes. The
    // RamDisk folder isn't made by SetUp; it has to come from the transfer.
    EXPECT_TRUE(ReadFile(dir_ / "recv" / "RamDisk" / "up.bin") == up);

    f = Call("HT-TWO", {"get", "\\down.txt", "down.txt"});
    ASSERT_EQ(f.status, 0) << f.err;
    ASSERT_TRUE(AwaitEnded(*listen, 2)) << listen->Err();
    EXPECT_EQ(ReadFile(dir_ / "term" / "down.txt"), "for the second terminal");

    // Still listening after both: a signal ends it cleanly.
    listen->Signal(SIGTERM);
    const Finished l = listen->Wait();
    EXPECT_EQ(l.status, 0) << l.err;
    // The listener reports resolved paths, so the expected ones are resolved as well; otherwise a
    // symbolic link in the temporary path would break the comparison.
    const std::string recv = fs::canonical(dir_ / "recv").string();
    const std::string send = fs::canonical(dir_ / "send").string();
    // The order is part of the check: connect, transfer, end for each terminal, then the stop. The
    // totals start again with every session, so HT-TWO shows 0 files received although HT-ONE sent
    // one. The 23 bytes are the length of "for the second terminal".
    const std::vector<std::string> expected = {
        "hxrlink: terminal \"HT-ONE\" connected",
        "hxrlink: received \\RamDisk\\up.bin (300000 bytes) into " + recv + "/RamDisk/up.bin",
        "hxrlink: session with terminal \"HT-ONE\" ended: HXCOMM_OK (0); received 1 file "
        "(300000 bytes), sent 0 files (0 bytes), refused 0",
        "hxrlink: terminal \"HT-TWO\" connected",
        "hxrlink: sent \\down.txt (23 bytes) from " + send + "/down.txt",
        "hxrlink: session with terminal \"HT-TWO\" ended: HXCOMM_OK (0); received 0 files "
        "(0 bytes), sent 1 file (23 bytes), refused 0",
        "hxrlink: stopped",
    };
    std::vector<std::string> reported;
    for (const std::string& line : Lines(l.err)) {
        // This line carries a port that differs between runs, so it is left out here and checked
        // by its prefix below.
        if (line.rfind("hxrlink: listening on ", 0) == 0) continue;
        reported.push_back(line);
    }
    EXPECT_EQ(reported, expected) << l.err;
    // front() on an empty vector is undefined, so the test must stop here if nothing was printed.
    ASSERT_FALSE(Lines(l.err).empty());
    EXPECT_EQ(Lines(l.err).front().rfind("hxrlink: listening on 127.0.0.1:", 0), 0u) << l.err;
}

TEST_F(ToolsListenTest, OnceEndsWithTheSessionAndItsResult) {
    WriteFile(dir_ / "term" / "a.txt", "once");
    auto listen = Listen({"--once"});
    const Finished f = Call("HT-ONCE", {"put", "a.txt", "\\a.txt"});
    ASSERT_EQ(f.status, 0) << f.err;
    // No signal is sent: with --once the listener must end by itself, and its exit also means that
    // its output is complete.
    const Finished l = listen->Wait(std::chrono::seconds(30));
    EXPECT_EQ(l.status, 0) << l.err;
    EXPECT_EQ(Count(l.err, "terminal \"HT-ONCE\" connected"), 1u) << l.err;
    EXPECT_EQ(Count(l.err, "ended: HXCOMM_OK (0)"), 1u) << l.err;
    EXPECT_EQ(ReadFile(dir_ / "recv" / "a.txt"), "once");
}

// Requests the listener refuses are reported with their cause, and the session ends with the
// worst of its requests; with --once that is also the exit status.
TEST_F(ToolsListenTest, RefusedRequestsAreReportedAndMakeTheSessionFail) {
    WriteFile(dir_ / "term" / "b.txt", "new");
    // The same name already exists on the receiving side with other content, so "kept" afterwards
    // shows that the refused put left it alone.
    WriteFile(dir_ / "recv" / "b.txt", "kept");
    auto listen = Listen();

    Finished f = Call("HT-GET", {"get", "\\missing.txt", "missing.txt"});
    EXPECT_NE(f.status, 0) << f.err;
    ASSERT_TRUE(AwaitEnded(*listen, 1)) << listen->Err();
    f = Call("HT-PUT", {"--no-overwrite", "put", "b.txt", "\\b.txt"});
    EXPECT_NE(f.status, 0) << f.err;
    ASSERT_TRUE(AwaitEnded(*listen, 2)) << listen->Err();
    EXPECT_EQ(ReadFile(dir_ / "recv" / "b.txt"), "kept");

    listen->Signal(SIGTERM);
    const Finished l = listen->Wait();
    // Without --once, failed sessions don't reach the exit status: both calls were refused, yet a
    // stop by signal still gives 0.
    EXPECT_EQ(l.status, 0) << l.err;
    const std::vector<std::string> lines = Lines(l.err);
    // Matches a complete line, not a part of one, so the code, the totals and the refused count
    // must all agree.
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("hxrlink: refused \\missing.txt: HXCOMM_FILENOTFOUND (-309)")) << l.err;
    EXPECT_TRUE(
        has("hxrlink: session with terminal \"HT-GET\" ended: HXCOMM_FILENOTFOUND (-309); "
            "received 0 files (0 bytes), sent 0 files (0 bytes), refused 1"))
        << l.err;
    EXPECT_TRUE(has("hxrlink: refused \\b.txt: HXCOMM_NOTOVERWRITE (-305)")) << l.err;
    EXPECT_TRUE(
        has("hxrlink: session with terminal \"HT-PUT\" ended: HXCOMM_NOTOVERWRITE (-305); "
            "received 0 files (0 bytes), sent 0 files (0 bytes), refused 1"))
        << l.err;
}

TEST_F(ToolsListenTest, OnceExitsWithTheWorstRequest) {
    auto listen = Listen({"--once"});
    const Finished f = Call("HT-ONCE", {"get", "\\none.txt", "none.txt"});
    EXPECT_NE(f.status, 0) << f.err;
    const Finished l = listen->Wait(std::chrono::seconds(30));
    // The status is plain 1; the code -309 itself appears only in the report.
    EXPECT_EQ(l.status, 1) << l.err;
    EXPECT_EQ(Count(l.err, "ended: HXCOMM_FILENOTFOUND (-309)"), 1u) << l.err;
}

}  // namespace
