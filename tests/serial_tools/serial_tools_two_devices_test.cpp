// Two serial devices given by path at the same time: each run links its device into a port
// folder of its own, so two runs on different devices never meet.
#include "serial_tools_fixture.h"

namespace serial_tools_test {
namespace {

using tooltest::RandomBytes;

TEST_F(SerialToolsTest, TwoDevicesAtOnce) {
    // A second line beside the fixture's: its own pair of pseudo-terminals and relay.
    sio_test::RawPty pc2;
    sio_test::RawPty term2;
    ASSERT_TRUE(pc2.ok() && term2.ok());
    sio_test::PtyRelay relay2(pc2, term2);
    relay2.Start();
    const fs::path root2 = dir_ / "root2";
    fs::create_directories(root2);

    ToolProcess serve1("hxrterm",
                       {"serve", "dev:" + term_pty_.slave(), "--root", root_.string(), "--name",
                        "TERM-1", "--once"},
                       dir_, "serve1");
    ToolProcess serve2(
        "hxrterm",
        {"serve", "dev:" + term2.slave(), "--root", root2.string(), "--name", "TERM-2", "--once"},
        dir_, "serve2");
    ASSERT_TRUE(AwaitHolding(serve1, term_pty_.slave())) << serve1.Err();
    ASSERT_TRUE(AwaitHolding(serve2, term2.slave())) << serve2.Err();

    // Paced so that the two transfers take a second each and surely overlap.
    const std::string one = RandomBytes(16 * 1024, 5);
    const std::string two = RandomBytes(16 * 1024, 6);
    relay_.SetPace(16000);
    relay2.SetPace(16000);
    WriteFile(dir_ / "work" / "one.bin", one);
    WriteFile(dir_ / "work" / "two.bin", two);
    ToolProcess link1("hxrlink",
                      {"--timeout", "10", "dev:" + pc_pty_.slave(), "put", "one.bin", "\\one.bin"},
                      dir_ / "work", "link1");
    ToolProcess link2("hxrlink",
                      {"--timeout", "10", "dev:" + pc2.slave(), "put", "two.bin", "\\two.bin"},
                      dir_ / "work", "link2");
    const Finished f1 = link1.Wait();
    const Finished f2 = link2.Wait();
    EXPECT_EQ(f1.status, 0) << f1.err;
    EXPECT_EQ(f2.status, 0) << f2.err;
    EXPECT_TRUE(ReadFile(root_ / "one.bin") == one);
    EXPECT_TRUE(ReadFile(root2 / "two.bin") == two);
    EXPECT_EQ(serve1.Wait().status, 0);
    EXPECT_EQ(serve2.Wait().status, 0);
    relay2.Stop();
}

}  // namespace
}  // namespace serial_tools_test
