// hxrrun listen as a process: a terminal's put lands in the receive folder, SIGTERM or the
// given seconds end the run cleanly, and a run with nothing to listen on fails at once.
#include "hxrrun_fixture.h"

namespace hxrruntest {
namespace {

// Runs hxrrun listen as a process on a free port and checks how it ends: by signal, after the
// given time, or at once when it has nothing to do. The settings must be written before the
// process starts.
class HxrrunListenTest : public HxrrunTest {
  protected:
    // Writes one destination; with `selected` 0 it is there but switched off, which gives the run
    // nothing to listen on.
    void WriteListenSettings(int port, int selected) const {
        WriteSettings({"[TermServerParam]", "RecvDir=" + Path("recv"), "SendDir=" + Path("send"),
                       "PortNum=1", "Port0=127.0.0.1", "Select0=" + std::to_string(selected),
                       "CradleType0=4", "PortNo0=" + std::to_string(port), "TermIP0=127.0.0.1"});
    }
};

TEST_F(HxrrunListenTest, StoresWhatATerminalPutsAndStopsOnSigterm) {
    const int port = tooltest::FreePort();
    WriteListenSettings(port, 1);
    // The 600 seconds only bound a run that goes wrong; the signal below ends it long before.
    tooltest::ToolProcess listen("hxrrun", {"listen", "--seconds", "600"}, root_, "listen");
    // The terminal calls only once the port is open, as its connection would be refused before
    // that.
    ASSERT_TRUE(tooltest::WaitListening(port, std::chrono::seconds(30))) << listen.Err();
    const std::string bytes = tooltest::RandomBytes(30000, 7);
    tooltest::WriteFile(root_ / "term" / "up.bin", bytes);
    const tooltest::Finished put =
        tooltest::RunTool("hxrterm",
                          {"call", "tcp:127.0.0.1:" + std::to_string(port), "--name", "HT-A",
                           "--timeout", "10", "put", "up.bin", "\\up.bin"},
                          root_ / "term");
    ASSERT_EQ(put.status, 0) << put.err;
    const fs::path stored = root_ / "recv" / "up.bin";
    // Polls until the content is complete, so a file still being written isn't taken for a
    // failure.
    ASSERT_TRUE(WaitFor([&] { return tooltest::ReadFile(stored) == bytes; })) << listen.Err();

    listen.Signal(SIGTERM);
    const tooltest::Finished f = listen.Wait();
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.err.find("listening on 127.0.0.1"), std::string::npos) << f.err;
    EXPECT_NE(f.err.find("stopping (SIGTERM)"), std::string::npos) << f.err;
    EXPECT_EQ(Lines(f.err).back(), "hxrrun: stopped");
    EXPECT_NE(Log().find("\\up.bin"), std::string::npos) << Log();
    EXPECT_TRUE(TempLeftovers().empty());
    // Once the process has ended, the port must no longer accept connections.
    EXPECT_FALSE(tooltest::WaitListening(port, std::chrono::milliseconds(1)));
}

TEST_F(HxrrunListenTest, EndsCleanlyAfterTheGivenSeconds) {
    const int port = tooltest::FreePort();
    WriteListenSettings(port, 1);
    const tooltest::Finished f = Run({"listen", "--seconds", "1"});
    EXPECT_EQ(f.status, 0) << f.err;
    // The reason names the elapsed time, which tells this end from one by signal.
    EXPECT_NE(f.err.find("stopping (1 s)"), std::string::npos) << f.err;
}

TEST_F(HxrrunListenTest, FailsOrRefusesWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const int port = tooltest::FreePort();
    // Deselected for the first case; the other three are refused for their arguments, with status
    // 2 instead of 1.
    WriteListenSettings(port, 0);
    const Case cases[] = {
        {{"listen"}, 1, "hxrrun: listen: no destination of [TermServerParam] is selected"},
        {{"listen", "--seconds", "0"}, 2, "hxrrun: listen: --seconds takes"},
        {{"listen", "--seconds"}, 2, "hxrrun: listen: --seconds takes"},
        {{"listen", "--forever"}, 2, "hxrrun: listen: unknown argument \"--forever\""},
    };
    for (const Case& c : cases) {
        const tooltest::Finished f = Run(c.args);
        EXPECT_EQ(f.status, c.status) << c.args.back() << f.err;
        // rfind from position 0 matches only at the very start, so nothing may be printed before
        // the message.
        EXPECT_EQ(f.err.rfind(c.says, 0), 0u) << f.err;
    }
}

}  // namespace
}  // namespace hxrruntest
