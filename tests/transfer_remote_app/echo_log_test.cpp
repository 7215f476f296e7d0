// The log echo of the running "-d": a client gets the log lines of a remote run as they are
// written, whole, in the file's order, in the wire code page.
#include <QString>

#include "platform/codepage.h"
#include "remote_app_fixture.h"

namespace hxr::transfer::remoteapp {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

std::string FromWire(const std::string& bytes) {
    const auto wide = plat::cp::ToUtf16(plat::cp::WireCp(), bytes);
    return wide ? QString::fromStdU16String(wide->text).toStdString() : std::string();
}

std::string ToWire(const std::string& utf8) {
    const auto wire =
        plat::cp::FromUtf16(plat::cp::WireCp(), QString::fromStdString(utf8).toStdU16String());
    return wire ? wire->text : std::string();
}

// The file adds "(code)" to lines with a nonzero result; the echo never does.
bool SameLine(const std::string& file, const std::string& echo) {
    if (file == echo) return true;
    if (file.compare(0, echo.size(), echo) != 0) return false;
    const std::string rest = file.substr(echo.size());
    const size_t digits = rest.size() > 1 && rest[1] == '-' ? 2 : 1;
    return rest.size() > digits + 1 && rest.front() == '(' && rest.back() == ')' &&
           rest.find_first_not_of("0123456789", digits) == rest.size() - 1;
}

TEST_F(RemoteAppTest, AnEchoClientGetsTheRunsLogLinesWholeAndInOrder) {
    tooltest::WriteFile(root_ / "send" / "up.bin", tooltest::RandomBytes(30000, 21));
    tooltest::WriteFile(root_ / "term" / "down.bin", tooltest::RandomBytes(20000, 22));
    Terminal terminal(root_, tooltest::FreePort());
    ASSERT_TRUE(terminal.Start()) << terminal.Err();
    const int listen_port = tooltest::FreePort();
    const int echo_port = tooltest::FreePort();
    WriteRemoteSettings(
        {.listen_port = listen_port,
         .terminal_port = terminal.port(),
         .commands = {{"0", "up.bin", "\\up.bin"}, {"1", "down.bin", "\\down.bin"}}},
        10, {"EchoLog=1", "EchoLogPort=" + std::to_string(echo_port)});
    auto app = StartService(listen_port);
    ASSERT_TRUE(tooltest::WaitListening(echo_port)) << app->Err();

    Peer echo(echo_port);
    ASSERT_TRUE(echo.connected());
    Peer host(listen_port);
    ASSERT_TRUE(host.connected());
    ASSERT_EQ(host.Ask(kExecute, kWait), kWait) << app->Err();
    ASSERT_EQ(host.Read(sizeof kComplete - 1, 120s), kComplete) << app->Err();

    // Up to the line that tells of the closing answer, then whatever comes until the end.
    const std::string answered = ToWire("「Complete OK\t」");
    ASSERT_FALSE(answered.empty());
    std::string wire = echo.ReadWhile(
        [&](const std::string& got) { return got.find(answered) == std::string::npos; }, 60s);
    ASSERT_NE(wire.find(answered), std::string::npos) << FromWire(wire);
    EXPECT_EQ(Stop(*app), 0);
    wire += echo.ReadWhile([](const std::string&) { return true; }, 60s);
    EXPECT_TRUE(echo.eof());

    // Whole lines only, in the wire code page (the log file itself is UTF-8).
    ASSERT_GE(wire.size(), 2u);
    EXPECT_EQ(wire.substr(wire.size() - 2), "\r\n");
    const std::string started = "自動通信開始(外部)";
    EXPECT_NE(wire.find(ToWire(started)), std::string::npos);
    EXPECT_EQ(wire.find(started), std::string::npos);

    const std::vector<std::string> echoed = SplitLines(FromWire(wire));
    const std::vector<std::string> logged = SplitLines(Log());
    ASSERT_FALSE(echoed.empty());
    const auto first = std::find_if(logged.begin(), logged.end(), [&](const std::string& l) {
        return SameLine(l, echoed.front());
    });
    ASSERT_NE(first, logged.end()) << echoed.front();
    ASSERT_LE(echoed.size(), static_cast<size_t>(logged.end() - first));
    bool saw_start = false;
    bool saw_answer = false;
    for (size_t i = 0; i < echoed.size(); ++i) {
        EXPECT_TRUE(SameLine(first[static_cast<std::ptrdiff_t>(i)], echoed[i]))
            << "line " << i << "\n file: " << first[static_cast<std::ptrdiff_t>(i)]
            << "\n echo: " << echoed[i];
        saw_start = saw_start || echoed[i].find(started) != std::string::npos;
        saw_answer = saw_answer || echoed[i].find("「Complete OK\t」") != std::string::npos;
    }
    EXPECT_TRUE(saw_start);
    EXPECT_TRUE(saw_answer);
}

}  // namespace
}  // namespace hxr::transfer::remoteapp
