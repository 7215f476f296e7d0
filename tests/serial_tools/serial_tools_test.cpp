// hxrlink and hxrterm over a serial link between two pseudo-terminals: every command, files
// byte for byte in both protocol versions, both roles, and the port forms of a serial port.
#include <signal.h>

#include "serial_tools_fixture.h"
#include "support/fake_usb_sysfs.h"

namespace serial_tools_test {
namespace {

using tooltest::RandomBytes;

// Drives the two command line programs as child processes and judges them by exit status, printed
// text and the files left on disk. The parameterized tests pass the string from GetParam()
// straight on to --protocol, while the plain SerialToolsTest cases run once. Where a terminal must
// answer, Serve() has to come before Link(), and Link() returns only when that server is waiting
// on its port again, so commands follow one another without pauses. There the PC's files lie in
// work and the terminal's in root_, both under dir_.
class SerialToolsBothVersions : public SerialToolsTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(SerialToolsBothVersions, EveryCommandAgainstSimulatedTerminal) {
    const std::string v = GetParam();
    Serve();
    const fs::path work = dir_ / "work";
    // 153603 bytes is 300 * 512 + 3, so the length is no multiple of 256 or 512 and the file
    // cannot end on such a boundary.
    const std::string random = RandomBytes(150 * 1024 + 3, 21);
    const std::string text = TextLike(200 * 1024, 4);
    WriteFile(work / "random.bin", random);
    WriteFile(work / "text.txt", text);
    WriteFile(work / "empty.bin", "");
    WriteFile(root_ / "RamDisk" / "old.txt", "old");

    // Each Link() is a process and a session of its own. The count at the end of the test relies
    // on this, so adding or removing a command here changes the expected 15.
    Finished f = Link({"connect"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, "TERM-S\n");

    f = Link({"put", "random.bin", "\\RamDisk\\in\\random.bin"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files, 150 KB of binary data,
    // on a mismatch. The test never makes the folder "in", so the put has to create it.
    EXPECT_TRUE(ReadFile(root_ / "RamDisk" / "in" / "random.bin") == random);
    // A target that ends in a backslash names a folder, and the file keeps its local name: the
    // result is expected as in\text.txt.
    f = Link({"put", "text.txt", "\\RamDisk\\in\\"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(ReadFile(root_ / "RamDisk" / "in" / "text.txt") == text);
    // "A:\" stands for the top of the served tree, so the file is looked for directly in root_.
    f = Link({"put", "empty.bin", "A:\\"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(fs::exists(root_ / "empty.bin") && fs::file_size(root_ / "empty.bin") == 0);

    f = Link({"ls", "\\RamDisk\\in\\"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    const auto lines = Lines(f.out);
    ASSERT_EQ(lines.size(), 2u) << f.out;
    // The order of the listing is left open: each expected name is searched for in all the lines.
    for (const auto& [name, size] : {std::pair{std::string("random.bin"), random.size()},
                                     std::pair{std::string("text.txt"), text.size()}}) {
        bool found = false;
        for (const auto& line : lines) {
            std::istringstream entry(line);
            std::string kind, date, time, path;
            size_t listed = 0;
            // Extraction splits at white space, which works for the path only because neither name
            // contains a blank.
            entry >> kind >> listed >> date >> time >> path;
            if (path != "\\RamDisk\\in\\" + name) continue;
            found = true;
            EXPECT_EQ(kind, "file");
            EXPECT_EQ(listed, size) << name;
        }
        EXPECT_TRUE(found) << name << " not in\n" << f.out;
    }

    f = Link({"get", "\\RamDisk\\in\\random.bin", "random-back.bin"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(ReadFile(work / "random-back.bin") == random);
    f = Link({"get", "\\RamDisk\\in\\text.txt", "text-back.txt"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(ReadFile(work / "text-back.txt") == text);
    f = Link({"get", "\\empty.bin"}, v);
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(fs::exists(work / "empty.bin") && fs::file_size(work / "empty.bin") == 0);

    // The folder "moved" does not exist yet, so the move has to create it as well as rename the
    // file.
    f = Link({"mv", "\\RamDisk\\old.txt", "\\RamDisk\\moved\\renamed.txt"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_FALSE(fs::exists(root_ / "RamDisk" / "old.txt"));
    EXPECT_EQ(ReadFile(root_ / "RamDisk" / "moved" / "renamed.txt"), "old");
    f = Link({"rm", "\\RamDisk\\moved\\renamed.txt"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_FALSE(fs::exists(root_ / "RamDisk" / "moved" / "renamed.txt"));

    // Failures come back over the serial link as over TCP: one line, status 1.
    const std::vector<std::pair<std::vector<std::string>, std::string>> failures = {
        {{"rm", "\\RamDisk\\missing.txt"}, "HXCOMM_FILENOTFOUND (-309)"},
        {{"get", "\\missing.bin"}, "HXCOMM_FILENOTFOUND (-309)"},
        {{"mv", "\\missing", "\\other"}, "HXCOMM_FILENOTFOUND (-309)"},
        {{"put", "--no-overwrite", "text.txt", "\\RamDisk\\in\\text.txt"},
         "HXCOMM_NOTOVERWRITE (-305)"},
    };
    // Link() also waits after a failed command until the server is idle, so each failure must end
    // its session and leave the server ready for the next one.
    for (const auto& [words, err] : failures) {
        f = Link(words, v);
        EXPECT_EQ(f.status, 1) << words[0];
        EXPECT_PRED2(tooltest::OneErrorLine, f.err, err) << words[0];
    }
    EXPECT_TRUE(ReadFile(root_ / "RamDisk" / "in" / "text.txt") == text);

    // Link() still expects the server back on its port after this: without --once, stop ends the
    // session and not the server. SIGTERM is what ends it, with status 0.
    f = Link({"stop", "HXCOMM_OK"}, v);
    EXPECT_EQ(f.status, 0) << f.err;
    serve_->Signal(SIGTERM);
    const Finished s = serve_->Wait();
    EXPECT_EQ(s.status, 0) << s.err;
    // Connect, three puts, ls, three gets, mv, rm, four failures and stop make 1 + 3 + 1 + 3 + 1 +
    // 1 + 4 + 1 = 15. The quoted name is empty because hxrlink is given none.
    EXPECT_EQ(Count(s.err, "PC \"\" connected"), 15u) << s.err;  // one for each command
}

TEST_P(SerialToolsBothVersions, BatchInOneConnectionAndStopEndsTheServer) {
    const std::string v = GetParam();
    Serve("com:2", {"--once"});
    const std::string data = RandomBytes(60000, 8);
    WriteFile(dir_ / "work" / "in.bin", data);
    // The quotes keep a path with a blank together as one word. The order matters too: get needs
    // the file from put, and rm must come after get.
    WriteFile(dir_ / "work" / "cmds.txt",
              "connect\n"
              "put in.bin \"\\RamDisk\\with space.bin\"\n"
              "get \"\\RamDisk\\with space.bin\" out.bin\n"
              "rm \"\\RamDisk\\with space.bin\"\n"
              "stop HXCOMM_REFUSED\n");
    // RunTool() is called directly because Link() would wait for the server to take its port
    // again, and with --once the server exits instead.
    const Finished f =
        RunTool("hxrlink", {"--timeout", "5", "--protocol", v, "--batch", "cmds.txt", "com:1"},
                dir_ / "work");
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, "TERM-S\n");
    EXPECT_TRUE(ReadFile(dir_ / "work" / "out.bin") == data);
    EXPECT_FALSE(fs::exists(root_ / "RamDisk" / "with space.bin"));
    const Finished s = serve_->Wait(std::chrono::seconds(20));
    // The code given to stop becomes the server's own result, here status 1 with the code as its
    // last line, while the client that sent it has ended with 0.
    EXPECT_EQ(s.status, 1);
    ASSERT_FALSE(Lines(s.err).empty());
    EXPECT_EQ(Lines(s.err).back(), "HXCOMM_REFUSED (-314)");
}

// hxrterm call opens the link, hxrlink listen waits on its port.
TEST_P(SerialToolsBothVersions, TerminalCallsListeningPc) {
    const std::string v = GetParam();
    // The PC serves from recv and send; term is the working folder of the calling terminal.
    for (const char* sub : {"recv", "send", "term"}) fs::create_directories(dir_ / sub);
    const std::string up = RandomBytes(120000, 12);
    const std::string down = TextLike(150000, 6);
    WriteFile(dir_ / "term" / "up.bin", up);
    WriteFile(dir_ / "send" / "down.txt", down);
    ToolProcess listen("hxrlink",
                       {"--recv-folder", "recv", "--send-folder", "send", "com:1", "listen"}, dir_,
                       "listen");
    ASSERT_TRUE(AwaitHolding(listen, pc_pty_.slave())) << listen.Err();

    // The counterpart of Link() for the other direction: after each call it waits until the
    // listening PC is between sessions and holds COM1 again, so the next call is not made too
    // early.
    auto call = [&](std::vector<std::string> words) {
        std::vector<std::string> args{"call",      "com:2", "--name",     "HT-CALLER",
                                      "--timeout", "5",     "--protocol", v};
        args.insert(args.end(), words.begin(), words.end());
        const Finished f = RunTool("hxrterm", args, dir_ / "term");
        AwaitIdle(listen, pc_pty_.slave());
        return f;
    };
    Finished f = call({"put", "up.bin", "\\RamDisk\\up.bin"});
    ASSERT_EQ(f.status, 0) << f.err;
    // The folder part of the remote path is kept below the receive folder.
    EXPECT_TRUE(ReadFile(dir_ / "recv" / "RamDisk" / "up.bin") == up);
    f = call({"get", "\\down.txt", "got.txt"});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_TRUE(ReadFile(dir_ / "term" / "got.txt") == down);
    // The root listing shows the send folder, where down.txt lies.
    f = call({"ls", "\\"});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.out.find("down.txt"), std::string::npos) << f.out;
    f = call({"get", "\\missing.txt", "x.txt"});
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err, "HXCOMM_FILENOTFOUND (-309)\n");
    // A get that fails must not leave an empty or partial local file behind.
    EXPECT_FALSE(fs::exists(dir_ / "term" / "x.txt"));

    listen.Signal(SIGINT);
    const Finished l = listen.Wait();
    EXPECT_EQ(l.status, 0) << l.err;
    // Put, get, ls and the failed get: a call whose command fails is still a session and is
    // counted.
    EXPECT_EQ(Count(l.err, "terminal \"HT-CALLER\" connected"), 4u) << l.err;
}

// Every TEST_P of this suite runs once with each value. The values are strings because they go
// unchanged onto the command line.
INSTANTIATE_TEST_SUITE_P(Protocol, SerialToolsBothVersions, ::testing::Values("256", "512"));

// The simulator takes its device by path (linked into a private port folder that goes away with
// it) or as a port name; the PC side takes _HXCOMn, and usb:N / _HXUSBn for a unit that sysfs
// shows on USB.
TEST_F(SerialToolsTest, DevicePathsPortNamesAndUsbUnits) {
    sio_test::AddUsbUnit(dir_ / "sys", pc_pty_.tty_name());
    const fs::path private_tmp = dir_ / "tmp";
    fs::create_directories(private_tmp);
    // Must be set before Serve(), since the child takes its environment when it starts. It moves
    // the simulator's private port folder to a place where the test can look into it.
    sio_test::ScopedEnv tmp_env("TMPDIR", private_tmp.string());
    WriteFile(dir_ / "work" / "a.txt", "serial\n");
    struct Case {
        std::string serve_port;
        std::string pc_port;
    };
    const std::vector<Case> cases = {
        {term_pty_.slave(), "_HXCOM1"},
        {"dev:" + term_pty_.slave(), "usb:1"},
        {"_HXCOM2", "_HXUSB1"},
    };
    for (const Case& c : cases) {
        Serve(c.serve_port);
        // _HXCOM2 is found through the fixture's port folder, so the look at a private folder
        // applies only to the two device path forms.
        if (c.serve_port != "_HXCOM2") {
            // The private folder holds one link, to the device.
            ASSERT_EQ(std::distance(fs::directory_iterator(private_tmp), {}), 1);
            const fs::path folder = fs::directory_iterator(private_tmp)->path();
            ASSERT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
            EXPECT_EQ(fs::read_symlink(fs::directory_iterator(folder)->path()), term_pty_.slave());
        }
        Finished f = Link({"put", "a.txt", "\\a.txt"}, "512", c.pc_port);
        EXPECT_EQ(f.status, 0) << c.serve_port << " " << c.pc_port << ": " << f.err;
        EXPECT_EQ(ReadFile(root_ / "a.txt"), "serial\n");
        // Removed so that the next case cannot pass on the file left by this one.
        fs::remove(root_ / "a.txt");
        // Ports are reported in their friendly form.
        const std::string shown =
            c.serve_port == "_HXCOM2"
                ? "com:2"
                : c.serve_port.substr(c.serve_port.rfind("dev:", 0) == 0 ? 4 : 0);
        // For "dev:/dev/pts/7" the first four characters are dropped and "waits on /dev/pts/7" is
        // expected; a bare path is expected unchanged.
        EXPECT_NE(serve_->Err().find("waits on " + shown), std::string::npos) << serve_->Err();
        serve_->Signal(SIGTERM);
        // The process must have ended before the folder is checked, as the link is expected to
        // stay while it serves.
        const Finished s = serve_->Wait();
        EXPECT_EQ(s.status, 0) << s.err;
        EXPECT_TRUE(fs::is_empty(private_tmp)) << c.serve_port;
        serve_.reset();
    }
    // A unit gone from USB ends the PC's link at once: "vcom down" is link down.
    fs::remove(dir_ / "sys" / "devices" / "pci0000:00" / "usb1" / "1-1" / "1-1:1.0" / "driver");
    Serve();
    const Finished f = RunTool("hxrlink", {"--timeout", "2", "usb:1", "connect"}, dir_ / "work");
    EXPECT_EQ(f.status, 1);
    EXPECT_PRED2(tooltest::OneErrorLine, f.err, "HXCOMM_NETDOWN (-311)");
    // The simulator may have seen the call begin; it waits for the next one all the same.
    EXPECT_EQ(Link({"connect"}, "512", "com:1").out, "TERM-S\n");
}

// Separates two kinds of failure: a well-formed port that cannot be opened gives status 1 and an
// HXCOMM_ line, while a malformed port word gives status 2.
TEST_F(SerialToolsTest, MissingOrBusyPortsAndBadForms) {
    // No COM9 in the port folder; a device path that does not exist.
    Finished f = RunTool("hxrlink", {"--timeout", "1", "com:9", "connect"}, dir_ / "work");
    EXPECT_EQ(f.status, 1);
    EXPECT_PRED2(tooltest::OneErrorLine, f.err, "HXCOMM_NOTFOUND (-315)");
    EXPECT_NE(f.err.find("no such serial device"), std::string::npos) << f.err;
    f = RunTool("hxrterm",
                {"serve", (dir_ / "no-such-tty").string(), "--root", root_.string(), "--once"},
                dir_);
    EXPECT_EQ(f.status, 1);
    ASSERT_FALSE(Lines(f.err).empty());
    // Only the last line is compared, which leaves the server free to print other lines before it.
    EXPECT_EQ(Lines(f.err).back(), "HXCOMM_NOTFOUND (-315)") << f.err;
    // A port the simulator holds is busy for a second program.
    Serve();
    f = RunTool("hxrterm", {"serve", "com:2", "--root", root_.string(), "--once"}, dir_);
    EXPECT_EQ(f.status, 1);
    ASSERT_FALSE(Lines(f.err).empty());
    // Any HXCOMM_ code is accepted for a busy port; the test does not fix which one.
    EXPECT_NE(Lines(f.err).back().find("HXCOMM_"), std::string::npos) << f.err;
    // An empty path, number 0, number 256 and a word without a known prefix are refused by both
    // programs. Compare com:9 above, which is well formed but absent and gives 1.
    for (const char* bad : {"dev:", "com:0", "usb:256", "tty0"}) {
        EXPECT_EQ(RunTool("hxrlink", {bad, "connect"}, dir_).status, 2) << bad;
        EXPECT_EQ(RunTool("hxrterm", {"serve", bad, "--root", root_.string()}, dir_).status, 2)
            << bad;
    }
}

}  // namespace
}  // namespace serial_tools_test
