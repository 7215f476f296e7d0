/*
 * Exercises the plain socket functions for listening and accepting, with a loopback connection as
 * the terminal. CreateListenSocket gives the descriptor that AcceptSocket polls, and each socket
 * gained is closed by its own function. The cancel flag is shared state, so it is cleared after
 * every test.
 */
#include <gtest/gtest.h>

#include "lan_peer.h"
#include "linkengine/transport/ml_lan_socket.h"

namespace {

using namespace lantest;

class ListenHelpers : public ::testing::Test {
  protected:
    void TearDown() override { lan::ClearCancel(); }
};

TEST_F(ListenHelpers, AcceptReportsNothingCancelAndThePeer) {
    const uint16_t port = FreePort();
    const int ls = CreateListenSocket(0, port);
    ASSERT_GT(ls, 2);
    int address = 0;
    short peer_port = 0;
    EXPECT_EQ(AcceptSocket(ls, 0, &address, &peer_port), 0);
    // The flag is set before the call, so AcceptSocket has to notice a cancel that is already
    // pending.
    SetLanCancel();
    EXPECT_EQ(AcceptSocket(ls, 0, &address, &peer_port), 1223);
    lan::ClearCancel();

    Fd terminal = Connect(port);
    ASSERT_TRUE(terminal);
    int s = 0;
    // A result of 0 means that no caller has been taken yet, so the call is repeated, at most 20
    // times.
    for (int i = 0; i < 20 && s == 0; ++i) s = AcceptSocket(ls, 0, &address, &peer_port);
    ASSERT_GT(s, 2);
    EXPECT_EQ(static_cast<uint32_t>(address), htonl(INADDR_LOOPBACK));  // network order
    EXPECT_EQ(static_cast<uint16_t>(peer_port), htons(LocalPort(terminal.get())));
    CloseAcceptSocket(s);
    EXPECT_TRUE(SeesEnd(terminal.get(), 1000));
    CloseListenSocket(ls);
}

TEST_F(ListenHelpers, AcceptToleratesNullPeerFields) {
    const uint16_t port = FreePort();
    const int ls = CreateListenSocket(0, port);
    ASSERT_GT(ls, 2);
    Fd terminal = Connect(port);
    int s = 0;
    for (int i = 0; i < 20 && s == 0; ++i) s = AcceptSocket(ls, 0, nullptr, nullptr);
    EXPECT_GT(s, 2);
    CloseAcceptSocket(s);
    CloseListenSocket(ls);
}

TEST_F(ListenHelpers, ListenFailsOnAPortInUseOrOutOfRange) {
    uint16_t port = 0;
    Fd busy = Listen(&port);
    EXPECT_EQ(CreateListenSocket(0, port), -1);
    EXPECT_EQ(CreateListenSocket(0, 70000), -1);
    EXPECT_EQ(CreateListenSocket(0, -1), -1);
}

TEST_F(ListenHelpers, AcceptOnABadSocketIsAFailedWait) {
    EXPECT_EQ(AcceptSocket(-1, 0, nullptr, nullptr), -1);
}

}  // namespace
