// Connections beyond the free slots of their kind are told so and closed; slots come back.
#include "remote_fixture.h"

namespace remotetest {
namespace {

constexpr char kMaxUsers[] = "Disconnected by Host Becasue Max Users";

// Waits until the extra client has the refusal and end of stream, nothing more.
bool Refused(Client& c) {
    return WaitFor([&] { return c.closed; }) && c.received == QByteArray(kMaxUsers);
}

TEST_F(RemoteTest, TwoRemotePortsShareTwoSlots) {
    const int p1 = Port();
    const int p2 = Port();
    Remote(0, p1);
    Remote(1, p2);
    ASSERT_TRUE(Make().OpenListeners());
    auto first = std::make_unique<Client>(p1);
    Client second(p2);
    ASSERT_TRUE(first->Connected());
    ASSERT_TRUE(second.Connected());
    ASSERT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindRemoteCtrl) == 0; }));
    for (const int port : {p1, p2}) {
        Client extra(port);
        EXPECT_TRUE(Refused(extra)) << port;
        EXPECT_EQ(QByteArray(kMaxUsers).size(), 38);
    }
    EXPECT_TRUE(Logged(9073, 2));
    EXPECT_EQ(controller->FreeSlots(kKindRemoteCtrl), 0);

    first.reset();
    ASSERT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindRemoteCtrl) == 1; }));
    Client again(p1);
    ASSERT_TRUE(again.Connected());
    EXPECT_TRUE(again.Exchange("Are you OK\t", "OK\t"));
    EXPECT_TRUE(second.Exchange("Are you OK\t", "OK\t"));
}

TEST_F(RemoteTest, FiveEchoClientsAtOnce) {
    const int port = Port();
    Echo(port);
    ASSERT_TRUE(Make().OpenListeners());
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 5; ++i) {
        clients.push_back(std::make_unique<Client>(port));
        ASSERT_TRUE(clients.back()->Connected());
    }
    ASSERT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindEchoLog) == 0; }));
    Client extra(port);
    EXPECT_TRUE(Refused(extra));
    clients.front().reset();
    ASSERT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindEchoLog) == 1; }));
    Client again(port);
    ASSERT_TRUE(again.Connected());
    ASSERT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindEchoLog) == 0; }));
    controller->EchoLine(QStringLiteral("S\tline\r\n"));
    EXPECT_TRUE(WaitFor([&] { return again.received == "S\tline\r\n"; }));
    EXPECT_FALSE(again.closed);
}

}  // namespace
}  // namespace remotetest
