// Which listeners open, for which setting, on which addresses, and which peers they serve.
#include <QFile>
#include <cerrno>

#include "platform/unique_fd.h"
#include "remote_fixture.h"
#include "transfer/remote/listen_socket.h"

namespace remotetest {
namespace {

constexpr char kHello[] = "Hello This is Client\t";
constexpr char kHostOk[] = "Hello This is Host OK\t";

bool FileHas(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text);
}

TEST_F(RemoteTest, RefusedPeerIsClosedSilentlyAndTakesNoSlot) {
    const int port = Port();
    Remote(0, port);
    params.system_param.remote_allow_list = QStringLiteral("127.0.0.2");
    ASSERT_TRUE(Make().OpenListeners());
    for (int i = 0; i < 3; ++i) {  // more than the slots: none is counted
        Client stranger(port, "127.0.0.1");
        EXPECT_TRUE(WaitFor([&] { return stranger.closed; }));
        EXPECT_TRUE(stranger.received.isEmpty());
    }
    EXPECT_TRUE(Logged(63100, 3));
    EXPECT_EQ(controller->FreeSlots(kKindRemoteCtrl), 2);
    Client friendly(port, "127.0.0.2");
    ASSERT_TRUE(friendly.Connected());
    EXPECT_TRUE(friendly.Exchange(kHello, kHostOk));
}

TEST_F(RemoteTest, OnlyInvalidEntriesRefuseEveryPeer) {
    const int port = Port();
    Remote(0, port);
    params.system_param.remote_allow_list = QStringLiteral("bogus, 127.0.0.0/33");
    ASSERT_TRUE(Make().OpenListeners());
    EXPECT_TRUE(Logged(63102, 2));
    Client peer(port);
    EXPECT_TRUE(WaitFor([&] { return peer.closed; }));
    EXPECT_TRUE(peer.received.isEmpty());
}

TEST_F(RemoteTest, BindAddressIsTheOnlyOneListenedOn) {
    const int port = Port();
    Remote(0, port);
    params.system_param.remote_bind_address = QStringLiteral("127.0.0.3");
    ASSERT_TRUE(Make().OpenListeners());
    EXPECT_TRUE(Logged(9077));
    EXPECT_TRUE(log.entries.back().text.contains(QStringLiteral("127.0.0.3")) ||
                FileHas(LogPath(), QStringLiteral("127.0.0.3")));
    Client there(port, "127.0.0.1", "127.0.0.3");
    ASSERT_TRUE(there.Connected());
    EXPECT_TRUE(there.Exchange(kHello, kHostOk));
    Client elsewhere(port, "127.0.0.1", "127.0.0.1");
    EXPECT_TRUE(WaitFor(
        [&] { return elsewhere.socket.error() == QAbstractSocket::ConnectionRefusedError; }));
}

TEST_F(RemoteTest, UnbindableAddressFailsLikeABusyPort) {
    Remote(0, Port());
    params.system_param.remote_bind_address = QStringLiteral("192.0.2.55");  // not ours
    EXPECT_FALSE(Make().OpenListeners());
    EXPECT_TRUE(Logged(7017));
    EXPECT_TRUE(FileHas(LogPath(), QStringLiteral("(%1)").arg(EADDRNOTAVAIL)));
}

TEST_F(RemoteTest, TwoSettingsOnOnePortShareOneListener) {
    const int port = Port();
    Remote(0, port);
    Remote(1, port);
    ASSERT_TRUE(Make().OpenListeners());
    EXPECT_TRUE(Logged(7019));
    EXPECT_EQ(log.Count(9059), 1);
    Client host(port);
    ASSERT_TRUE(host.Connected());
    EXPECT_TRUE(host.Exchange("Please Execute\t", "Wait a moment. OK\t"));
    EXPECT_EQ(view.started, std::vector<int>{0});
    controller->OnRunEnded(0);
    EXPECT_TRUE(host.Exchange("Are you OK\t", "Complete OK\tOK\t"));

    // Setting 1 stops remote starts: setting 2 keeps the port.
    params.auto_comm[0].remote_start = 0;
    controller->CloseListeners(kKindRemoteCtrl, 0);
    EXPECT_TRUE(WaitFor([&] { return host.closed; }));
    EXPECT_TRUE(controller->Serves(kKindRemoteCtrl, 1, port));
    Client next(port);
    ASSERT_TRUE(next.Connected());
    EXPECT_TRUE(next.Exchange("Please Execute\t", "Wait a moment. OK\t"));
    EXPECT_EQ(view.started, (std::vector<int>{0, 1}));
}

TEST_F(RemoteTest, CloseListenersTakesKindAndSetting) {
    const int echo_port = Port();
    const int p1 = Port();
    const int p2 = Port();
    Echo(echo_port);
    Remote(0, p1);
    Remote(1, p2);
    ASSERT_TRUE(Make().OpenListeners());
    Client echo_client(echo_port);
    Client remote1(p1);
    Client remote2(p2);
    ASSERT_TRUE(echo_client.Connected() && remote1.Connected() && remote2.Connected());
    ASSERT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindRemoteCtrl) == 0; }));

    controller->CloseListeners(kKindEchoLog, 7);  // the index means nothing for log echo
    EXPECT_TRUE(WaitFor([&] { return echo_client.closed; }));
    EXPECT_FALSE(controller->Serves(kKindEchoLog, 0, echo_port));
    EXPECT_TRUE(remote1.Exchange("Are you OK\t", "OK\t"));

    controller->CloseListeners(kKindRemoteCtrl, 1);
    EXPECT_TRUE(WaitFor([&] { return remote2.closed; }));
    EXPECT_FALSE(controller->Serves(kKindRemoteCtrl, 1, p2));
    EXPECT_TRUE(controller->Serves(kKindRemoteCtrl, 0, p1));
    EXPECT_TRUE(remote1.Exchange("Are you OK\t", "OK\t"));
    EXPECT_EQ(controller->FreeSlots(kKindRemoteCtrl), 1);
    EXPECT_EQ(controller->FreeSlots(kKindEchoLog), 5);
    EXPECT_TRUE(Logged(9064, 2));

    // Opened again after a save: a new listener, no duplicate.
    EXPECT_TRUE(controller->OpenListener(p2, kKindRemoteCtrl, 1));
    Client again(p2);
    ASSERT_TRUE(again.Connected());
    EXPECT_TRUE(again.Exchange(kHello, kHostOk));
}

TEST_F(RemoteTest, PortOfTheOtherKindFailsLikeABusyPort) {
    const int port = Port();
    Echo(port);
    Remote(0, port);
    EXPECT_FALSE(Make().OpenListeners());
    EXPECT_TRUE(Logged(7017));
    EXPECT_TRUE(FileHas(LogPath(), QStringLiteral("(%1)").arg(EADDRINUSE)));
    EXPECT_EQ(log.Count(7019), 0);
    EXPECT_TRUE(controller->Serves(kKindEchoLog, 0, port));
    EXPECT_FALSE(controller->Serves(kKindRemoteCtrl, 0, port));
}

TEST_F(RemoteTest, PortsOutsideTheRangeOrInUseAreNotOpened) {
    plat::UniqueFd holder;
    const int busy = Port();
    ASSERT_EQ(hxr::transfer::remote::OpenListenSocket(QString(), busy, 5, holder), 0);
    Echo(0);
    Remote(0, 65536);
    Remote(1, busy);
    EXPECT_FALSE(Make().OpenListeners());
    EXPECT_TRUE(Logged(7018));
    EXPECT_TRUE(Logged(7017, 2));
    EXPECT_TRUE(FileHas(LogPath(), QStringLiteral("(%1)").arg(EINVAL)));
    EXPECT_TRUE(FileHas(LogPath(), QStringLiteral("(%1)").arg(EADDRINUSE)));
    EXPECT_FALSE(controller->Serves(kKindEchoLog, 0, 0));
    EXPECT_FALSE(controller->Serves(kKindRemoteCtrl, 0, 65536));
    EXPECT_FALSE(controller->Serves(kKindRemoteCtrl, 1, busy));
    Remote(0, -1);
    EXPECT_FALSE(controller->OpenListener(-1, kKindRemoteCtrl, 0));
}

TEST_F(RemoteTest, NothingIsOpenedUnlessEnabled) {
    EXPECT_TRUE(Make().OpenListeners());
    EXPECT_EQ(log.Count(9059) + log.Count(9062), 0);
}

}  // namespace
}  // namespace remotetest
