// A terminal path within the terminal's 259 bytes of its code page, but longer than that in
// UTF-8, goes through the real agent to the terminal in the wire code page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "agent_harness.h"
#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/messages.h"
#include "platform/codepage.h"
#include "support/hostile_peer.h"

namespace agenttest {
namespace {

std::string Times(size_t n, const std::string& piece) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += piece;
    return s;
}

TEST(AgentWirePath, HundredDoubleByteCharactersReachTheTerminal) {
    using namespace testsupport;
    TempDir dir;
    ResCommon done;
    done.SetResult(HXCOMM_OK);
    // A terminal that answers the connect and one request, and keeps what it was sent.
    auto peer = HostilePeer::Accepting({Read(), Send(Framed(ConnectAnswer("WIRE01"))), Read(),
                                        Send(Framed(PacketOf(done))), Hold(5000)});
    ASSERT_GT(peer->port(), 0);

    HXCOMM_HTInfo ht = SocketPort(HXCOMM_CRADLE_SOCK, peer->port());
    HXCOMM_Param param = Folders(dir.path(), dir.path());
    CommProxy proxy(&ht, &param, nullptr);
    ASSERT_EQ(proxy.Connect(10), HXCOMM_OK);
    // 201 bytes in CP932, 301 in UTF-8.
    const std::string path = "\\" + Times(100, "\xe3\x81\x82");
    EXPECT_EQ(proxy.RemoveFile(path.c_str(), 10), HXCOMM_OK);
    EXPECT_EQ(proxy.Disconnect(10), HXCOMM_OK);
    ASSERT_TRUE(peer->WaitDone(std::chrono::seconds(10)));

    const std::vector<std::string> packets = peer->Packets();
    ASSERT_EQ(packets.size(), 2u);
    // ReqRemoveFile: type, sequence number, then the path as length and text.
    const std::string& remove = packets[1];
    ASSERT_GE(remove.size(), 8u);
    EXPECT_EQ(static_cast<unsigned char>(remove[0]), kTypeReqRemoveFile);
    int32_t length = 0;
    std::memcpy(&length, remove.data() + 4, 4);
    EXPECT_EQ(length, 201);
    const auto wire = plat::cp::LocalToWire(path);
    ASSERT_TRUE(wire.has_value());
    EXPECT_TRUE(remove.compare(8, std::string::npos, wire->text + '\0') == 0)
        << "the path arrives whole, in the wire code page";
}

}  // namespace
}  // namespace agenttest
