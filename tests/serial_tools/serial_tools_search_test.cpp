// hxrlink search over pseudo-terminals: COM1 (the PC's end of the line) is made a USB
// communication unit in the fake sysfs tree, and the terminal simulator serving COM2 answers
// the discovery that comes through it.
#include "serial_tools_fixture.h"
#include "support/fake_usb_sysfs.h"

namespace serial_tools_test {
namespace {

TEST_F(SerialToolsTest, SearchListsUnitsAndTheTerminalsInThem) {
    struct Case {
        const char* what;
        bool unit;
        bool terminal;
        std::vector<std::string> lines;
        const char* summary;
    };
    // Each case adds to the one before: the unit is made once and stays. A unit nobody answers
    // in costs the library's whole wait (8 s).
    const std::vector<Case> cases = {
        {"no unit", false, false, {}, "hxrlink: 0 communication units, 0 terminals found"},
        {"a unit nobody answers in",
         true,
         false,
         {"unit usb:1 (COM1)"},
         "hxrlink: 1 communication unit, 0 terminals found"},
        {"a unit with a terminal",
         true,
         true,
         {"unit usb:1 (COM1)", "terminal \"TERM-S\" in usb:1 (COM1)"},
         "hxrlink: 1 communication unit, 1 terminal found"},
    };
    for (const Case& c : cases) {
        if (c.unit && !fs::exists(dir_ / "sys" / "class" / "tty" / pc_pty_.tty_name())) {
            sio_test::AddUsbUnit(dir_ / "sys", pc_pty_.tty_name());
        }
        if (c.terminal) Serve();
        const Finished f = RunTool("hxrlink", {"search"}, dir_ / "work");
        EXPECT_EQ(f.status, 0) << c.what << ": " << f.err;
        EXPECT_EQ(Lines(f.out), c.lines) << c.what;
        ASSERT_FALSE(Lines(f.err).empty()) << c.what;
        EXPECT_EQ(Lines(f.err).back(), c.summary) << c.what;
    }
    // The terminal was only asked who it is: it waits for the next call as before.
    EXPECT_EQ(Link({"connect"}).out, "TERM-S\n");
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"search", "extra"},
                                                {"--once", "search"},
                                                {"--timeout", "3", "search"}}) {
        EXPECT_EQ(RunTool("hxrlink", bad, dir_).status, 2) << bad.front();
    }
}

}  // namespace
}  // namespace serial_tools_test
