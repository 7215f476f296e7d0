// The client agent over the serial link protocol: the PC's COM1 and the terminal's COM2 are two
// pseudo-terminals joined by a relay.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "agent_harness.h"
#include "linkengine/session/comm_proxy.h"
#include "support/pty_relay.h"

namespace agenttest {
namespace {

using namespace std::chrono_literals;

TEST(SerialAgent, PutListGetOverAPtyPair) {
    TempDir dir;
    SerialLine line(dir);
    ASSERT_TRUE(line.ok());
    const fs::path& root = line.root();
    const fs::path& local = line.local();
    line.Start();

    const auto serve = ServeLine(line, dir, "SERIAL");
    ASSERT_TRUE(serve->started());

    const std::string body = RandomBytes(50000, 31);
    WriteFile(local / "s.bin", body);
    HXCOMM_HTInfo ht = SerialLine::PcEnd();
    HXCOMM_Param param = Folders(local, local);
    {
        CommProxy proxy(&ht, &param, nullptr);
        ASSERT_EQ(proxy.Connect(10), HXCOMM_OK) << serve->Err();
        EXPECT_EQ(proxy.PutFile((local / "s.bin").c_str(), "\\s.bin", 10, 1, 1), HXCOMM_OK);
        EXPECT_EQ(ReadFile(root / "s.bin"), body);
        int count = 0;
        EXPECT_EQ(proxy.FindFile("\\", &count, 10), HXCOMM_OK);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(proxy.GetFile("\\s.bin", "back.bin", 10), HXCOMM_OK);
        EXPECT_EQ(ReadFile(local / "back.bin"), body);
        EXPECT_EQ(proxy.Disconnect(5), HXCOMM_OK);
    }
    serve->Kill();
}

}  // namespace
}  // namespace agenttest
