// A host starts automatic setting 1 of the running "-d" over TCP and hears when the run is
// over; while it runs the service answers "Are you OK" and turns a second host away.
#include <cstdio>
#include <sstream>

#include "remote_app_fixture.h"

namespace hxr::transfer::remoteapp {
namespace {

TEST_F(RemoteAppTest, ARemoteRunSendsAndReceivesThenAnswersComplete) {
    const std::string up = tooltest::RandomBytes(70000, 11);
    const std::string down = tooltest::RandomBytes(50000, 12);
    tooltest::WriteFile(root_ / "send" / "up.bin", up);
    tooltest::WriteFile(root_ / "term" / "down.bin", down);
    Terminal terminal(root_, tooltest::FreePort());
    const int listen_port = tooltest::FreePort();
    // The terminal comes only after the checks below: until then the run keeps trying to
    // connect (for at most the search time), so it is certainly still going on.
    WriteRemoteSettings(
        {.listen_port = listen_port,
         .terminal_port = terminal.port(),
         .commands = {{"0", "up.bin", "\\up.bin"}, {"1", "down.bin", "\\down.bin"}}},
        50);
    auto app = StartService(listen_port);

    Peer host(listen_port);
    ASSERT_TRUE(host.connected());
    EXPECT_EQ(host.Ask(kHello, kHostOk), kHostOk) << app->Err();
    ASSERT_EQ(host.Ask(kExecute, kWait), kWait) << app->Err();
    EXPECT_EQ(host.Ask(kAreYouOk, kOk), kOk);
    {
        Peer second(listen_port);
        ASSERT_TRUE(second.connected());
        EXPECT_EQ(second.Ask(kExecute, kBusy), kBusy);
        EXPECT_EQ(second.Ask(kHello, kBusy), kBusy);
        EXPECT_EQ(second.Ask(kAreYouOk, kOk), kOk);
    }
    EXPECT_EQ(host.Ask(kHello, kBusy), kBusy);

    ASSERT_TRUE(terminal.Start()) << terminal.Err();
    EXPECT_EQ(host.Read(sizeof kComplete - 1, 120s), kComplete) << app->Err() << Log();
    EXPECT_EQ(tooltest::ReadFile(root_ / "term" / "up.bin"), up);
    EXPECT_EQ(tooltest::ReadFile(root_ / "recv" / "down.bin"), down);
    // Answered once; the service is free again for the same host.
    EXPECT_EQ(host.ReadFor(300ms), "");
    EXPECT_EQ(host.Ask(kHello, kHostOk), kHostOk);
    EXPECT_EQ(Stop(*app), 0);
}

TEST_F(RemoteAppTest, ARunThatHadWorkersIsCompleteEvenWhenItsCommandsFailed) {
    // A closed port on 127.0.0.1: the worker tries for the search time, then gives up.
    const int listen_port = tooltest::FreePort();
    WriteRemoteSettings({.listen_port = listen_port,
                         .terminal_port = tooltest::FreePort(),
                         .commands = {{"1", "gone.bin", "\\gone.bin"}}},
                        2);
    auto app = StartService(listen_port);
    Peer host(listen_port);
    ASSERT_TRUE(host.connected());
    ASSERT_EQ(host.Ask(kExecute, kWait), kWait) << app->Err();
    EXPECT_EQ(host.Read(sizeof kComplete - 1, 120s), kComplete) << app->Err();
    EXPECT_FALSE(fs::exists(root_ / "recv" / "gone.bin"));
    EXPECT_EQ(Stop(*app), 0);
}

TEST_F(RemoteAppTest, NoSelectedDestinationAnswersIncompleteAtOnceAndForgetsTheRequest) {
    const int listen_port = tooltest::FreePort();
    WriteRemoteSettings({.listen_port = listen_port,
                         .terminal_port = std::nullopt,
                         .commands = {{"0", "up.bin", "\\up.bin"}}},
                        10);
    auto app = StartService(listen_port);
    Peer host(listen_port);
    ASSERT_TRUE(host.connected());
    EXPECT_EQ(host.Ask(kHello, kHostOk), kHostOk) << app->Err();
    // Both answers of one request, and nothing is left pending: the same again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(host.Ask(kExecute, std::string(kWait) + kIncomplete),
                  std::string(kWait) + kIncomplete)
            << round << app->Err();
        EXPECT_EQ(host.Ask(kHello, kHostOk), kHostOk) << round;
    }
    EXPECT_EQ(host.ReadFor(300ms), "");
    // No run took place: no agent was started.
    EXPECT_EQ(tooltest::ProcessTree(app->pid()).size(), 1u);
    EXPECT_EQ(Stop(*app), 0);
}

// Whether something listens on 127.0.0.1:port itself (not on every address).
bool ListensOnLoopbackOnly(int port) {
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    std::istringstream table(tooltest::ReadFile("/proc/net/tcp"));
    std::string line;
    std::getline(table, line);  // heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (local == wanted && state == "0A") return true;
    }
    return false;
}

TEST_F(RemoteAppTest, TheAllowListAndTheBindAddressOfTheSettingsApply) {
    const int listen_port = tooltest::FreePort();
    WriteRemoteSettings({.listen_port = listen_port, .terminal_port = std::nullopt, .commands = {}},
                        10, {"RemoteAllowList=127.0.0.2, not-an-address"});
    auto app = StartService(listen_port);
    EXPECT_TRUE(ListensOnLoopbackOnly(listen_port));
    // Refused at once with nothing sent, three times: no slot is taken.
    for (int i = 0; i < 3; ++i) {
        Peer refused(listen_port);
        ASSERT_TRUE(refused.connected());
        refused.Send(kHello);
        EXPECT_EQ(refused.ReadWhile([](const std::string&) { return true; }, 60s), "");
        EXPECT_TRUE(refused.eof());
    }
    EXPECT_EQ(Stop(*app), 0);
    const std::string log = Log();
    EXPECT_NE(log.find(apptest::Utf8(TextF(63102, {QStringLiteral("not-an-address")}))),
              std::string::npos)
        << log;
    const size_t refusals = [&] {
        size_t n = 0;
        const std::string head = apptest::Utf8(Text(63100).section(QLatin1Char('['), 0, 0));
        for (size_t at = log.find(head); at != std::string::npos; at = log.find(head, at + 1)) ++n;
        return n;
    }();
    EXPECT_EQ(refusals, 3u) << log;
}

}  // namespace
}  // namespace hxr::transfer::remoteapp
