// The shell's Ctrl-C on a slow serial line: it cancels the running transfer, leaves no partial
// file, and the shell goes on with the same link; at the prompt it drops the typed line.
#include "serial_tools_fixture.h"
#include "support/pty_program.h"

namespace serial_tools_test {
namespace {

using tooltest::PtyProgram;
using tooltest::RandomBytes;

TEST_F(SerialToolsTest, CtrlCCancelsTheCommandNotTheShell) {
    Serve();
    // A transfer of many seconds at this pace: the key comes while it runs.
    relay_.SetPace(20000);
    WriteFile(root_ / "RamDisk" / "big.bin", RandomBytes(400 * 1024, 9));
    WriteFile(root_ / "RamDisk" / "small.txt", "small");
    PtyProgram shell({"-t", "5", "--progress", "com:1"}, dir_ / "work");
    ASSERT_TRUE(shell.Await("hxrlink \\> ")) << shell.screen();

    shell.Type("get \\RamDisk\\big.bin\n");
    ASSERT_TRUE(shell.Await("MiB/s")) << shell.screen();  // the progress line: it runs
    shell.Type("\x03");
    ASSERT_TRUE(shell.Await("cancelled (HXCOMM_CANCELED (-313))")) << shell.screen();
    ASSERT_TRUE(shell.Await("hxrlink \\> ")) << shell.screen();
    EXPECT_FALSE(fs::exists(dir_ / "work" / "big.bin"));

    // At the prompt the line typed so far goes, and a fresh prompt comes.
    shell.Type("rm \\RamDisk\\small.txt");
    ASSERT_TRUE(shell.Await("small.txt")) << shell.screen();
    shell.Type("\x03");
    ASSERT_TRUE(shell.Await("hxrlink \\> ")) << shell.screen();

    // The same link serves the next command.
    shell.Type("get \\RamDisk\\small.txt\n");
    ASSERT_TRUE(shell.Await("hxrlink \\> ")) << shell.screen();
    EXPECT_EQ(ReadFile(dir_ / "work" / "small.txt"), "small") << shell.screen();
    EXPECT_TRUE(fs::exists(root_ / "RamDisk" / "small.txt")) << "the dropped line ran";
    shell.Type("\x04");
    EXPECT_EQ(shell.Wait(), 0) << shell.screen();
}

}  // namespace
}  // namespace serial_tools_test
