// Log lines reach every echo client whole and in the order of the log file; a client that
// falls too far behind is closed after its last whole line.
#include <QFile>

#include "platform/codepage.h"
#include "remote_fixture.h"
#include "transfer/core/comm_log.h"

namespace remotetest {
namespace {

using hxr::transfer::FormatEchoLine;
using hxr::transfer::LogWrite;
using hxr::transfer::ParseLogLine;

std::string Wire(const QString& text) {
    const auto wire = plat::cp::FromUtf16(plat::cp::WireCp(), text.toStdU16String());
    return wire ? wire->text : std::string();
}

// The echo bytes of every line of the log file, in file order.
std::vector<std::string> EchoOfFile(const QString& path) {
    QFile file(path);
    std::vector<std::string> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (!line.isEmpty()) lines.push_back(Wire(FormatEchoLine(ParseLogLine(line))));
    }
    return lines;
}

TEST_F(RemoteTest, EveryClientGetsEveryLineWholeInOrder) {
    const int port = Port();
    Echo(port);
    ASSERT_TRUE(Make().OpenListeners());
    echo.controller = controller.get();
    writer_.SetMainView(&echo);
    std::vector<std::unique_ptr<Client>> quick;
    for (int i = 0; i < 4; ++i) {
        quick.push_back(std::make_unique<Client>(port));
        ASSERT_TRUE(quick.back()->Connected());
    }
    RawClient slow(port);  // reads only when everything has been logged
    ASSERT_TRUE(slow.connected);
    ASSERT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindEchoLog) == 0; }));
    ASSERT_TRUE(Logged(9072, 5));

    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int n = 0; n < kLines; ++n) {
                LogWrite('S', 100 + t, QString::fromUtf8("送信 行%1-%2 ファイル").arg(t).arg(n));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    LogWrite('S', 99, QStringLiteral("end of test"));
    const std::string last = Wire(QStringLiteral("end of test\r\n"));
    slow.Start(last);
    const auto has_end = [&](const Client& c) {
        return c.received.endsWith(QByteArray::fromStdString(last));
    };
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& c : quick) {
            if (!has_end(*c)) return false;
        }
        return slow.done.load();
    }));

    const std::vector<std::string> file = EchoOfFile(LogPath());
    std::string all;
    for (const std::string& line : file) all += line;
    // What each client got is one unbroken run of the file's lines, holding every worker line.
    const auto check = [&](const std::string& got) {
        const size_t at = all.find(got);
        ASSERT_NE(at, std::string::npos);
        size_t starts = 0;
        for (const std::string& line : file) {
            if (starts == at) break;
            starts += line.size();
            ASSERT_LE(starts, at) << "a client's stream starts inside a line";
        }
        EXPECT_NE(got.find(Wire(QString::fromUtf8("送信 行0-0 ファイル"))), std::string::npos);
        EXPECT_NE(got.find(Wire(QString::fromUtf8("送信 行3-299 ファイル"))), std::string::npos);
    };
    for (const auto& c : quick) check(c->received.toStdString());
    check(slow.data);
    EXPECT_GE(file.size(), static_cast<size_t>(kThreads * kLines));
    EXPECT_NE(Wire(QString::fromUtf8("行")), QString::fromUtf8("行").toStdString());  // CP932
}

TEST_F(RemoteTest, ClientPastTheBacklogIsClosedAtALineEnd) {
    const int port = Port();
    Echo(port);
    ASSERT_TRUE(Make().OpenListeners());
    RawClient stuck(port);
    ASSERT_TRUE(stuck.connected);
    Client reader(port);
    ASSERT_TRUE(reader.Connected());
    ASSERT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindEchoLog) == 3; }));

    const QString filler(8000, QLatin1Char('x'));
    std::string sent;
    int n = 0;
    // Lines until the stuck client's queue is full; each round lets the sockets write.
    while (log.Count(63101) == 0 && n < 8000) {
        const QString line =
            QStringLiteral("L%1 %2\r\n").arg(n++, 6, 10, QLatin1Char('0')).arg(filler);
        controller->EchoLine(line);
        sent += line.toStdString();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        reader.received.clear();  // the reader keeps up; its bytes are not the point here
    }
    ASSERT_EQ(log.Count(63101), 1);
    stuck.Start();
    ASSERT_TRUE(WaitFor([&] { return stuck.done.load(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(stuck.eof);
    ASSERT_FALSE(stuck.data.empty());
    EXPECT_EQ(stuck.data, sent.substr(0, stuck.data.size()));
    EXPECT_TRUE(stuck.data.ends_with("\r\n"));
    EXPECT_LT(stuck.data.size(), sent.size());
    EXPECT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindEchoLog) == 4; }));
    EXPECT_FALSE(reader.closed);
}

}  // namespace
}  // namespace remotetest
