// Shared pieces of the socket controller tests: a fake main view, loopback clients driven by
// the event loop, a raw client read on its own thread, and the log as the tests see it.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_port.h"
#include "transfer/core/comm_log_entry.h"
#include "transfer/core/comm_log_sink.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/param_data.h"
#include "transfer/remote/socket_controller.h"

namespace remotetest {

using hxr::transfer::CommLogEntry;
using hxr::transfer::CommLogSink;
using hxr::transfer::CommLogWriter;
using hxr::transfer::CParamData;
using hxr::transfer::remote::CSocketController;
using hxr::transfer::remote::IRemoteView;
using hxr::transfer::remote::kKindEchoLog;
using hxr::transfer::remote::kKindRemoteCtrl;

// Runs the event loop until `done` or a generous limit; the answer is `done()`.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class FakeView : public IRemoteView {
  public:
    bool IsAvailable() override { return available; }
    bool StartAutoRun(int index) override {
        started.push_back(index);
        return start_result;
    }
    bool available = true;
    bool start_result = true;
    std::vector<int> started;
};

class RecordingSink : public CommLogSink {
  public:
    void OnLogEntry(const CommLogEntry& entry) override { entries.push_back(entry); }
    int Count(int id) const {
        int n = 0;
        for (const CommLogEntry& e : entries) n += e.id == hxr::transfer::FormatLogId(id) ? 1 : 0;
        return n;
    }
    std::vector<CommLogEntry> entries;
};

// The main view's part of the echo: each entry's echo text to the controller.
class EchoSink : public CommLogSink {
  public:
    void OnLogEntry(const CommLogEntry& entry) override {
        if (controller) controller->EchoLine(hxr::transfer::FormatEchoLine(entry));
    }
    CSocketController* controller = nullptr;
};

// A client socket on the test's event loop: what it received and whether the host closed.
class Client {
  public:
    explicit Client(int port, const char* from = "127.0.0.1", const char* to = "127.0.0.1") {
        socket.bind(QHostAddress(QString::fromLatin1(from)));
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        socket.connectToHost(QHostAddress(QString::fromLatin1(to)), static_cast<quint16>(port));
    }
    bool Connected() {
        return WaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; });
    }
    void Send(const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
    }
    // Sends `request` and waits for exactly `answer` after what came before.
    bool Exchange(const QByteArray& request, const QByteArray& answer) {
        const QByteArray want = received + answer;
        Send(request);
        return WaitFor([&] { return received.size() >= want.size(); }) && received == want;
    }
    QTcpSocket socket;
    QByteArray received;
    bool closed = false;
};

// A plain client with a small receive buffer, read on its own thread once `Start` is called:
// it reads until `stop_at` has arrived or the host closes.
class RawClient {
  public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    }
    ~RawClient() {
        if (reader_.joinable()) reader_.join();
        ::close(fd_);
    }
    void Start(std::string stop_at = {}) {
        reader_ = std::thread([this, stop_at] {
            char buf[4096];
            for (;;) {
                const ssize_t got = ::recv(fd_, buf, sizeof buf, 0);
                if (got <= 0) {
                    eof = got == 0;
                    break;
                }
                data.append(buf, static_cast<size_t>(got));
                if (!stop_at.empty() && data.find(stop_at) != std::string::npos) break;
            }
            done = true;
        });
    }
    bool connected = false;
    std::string data;  // read once `done`
    std::atomic<bool> done{false};
    bool eof = false;

  private:
    int fd_ = -1;
    std::thread reader_;
};

// A log writer for the test (entries land in `log`) and the settings the controller reads.
class RemoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(writer_.Install());
        ASSERT_TRUE(writer_.Open(dir_.filePath(QStringLiteral("HxrTransfer.log"))));
        writer_.SetLogView(&log);
    }
    void TearDown() override {
        if (HasFailure()) {  // the log tells what the controller did
            for (const CommLogEntry& e : log.entries) {
                std::fprintf(stderr, "  log %s %s\n", qPrintable(e.id), qPrintable(e.text));
            }
        }
        echo.controller = nullptr;
        controller.reset();
        WaitFor([] { return true; });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CSocketController& Make() {
        controller = std::make_unique<CSocketController>(params, &view);
        return *controller;
    }
    bool Logged(int id, int times = 1) {
        return WaitFor([&] { return log.Count(id) >= times; });
    }
    QString LogPath() const { return dir_.filePath(QStringLiteral("HxrTransfer.log")); }
    // Enables remote control of setting `index` on `port`.
    void Remote(int index, int port) {
        params.auto_comm[index].remote_start = 1;
        params.auto_comm[index].listen_port = port;
    }
    void Echo(int port) {
        params.system_param.echo_log = 1;
        params.system_param.echo_log_port = port;
    }

    QTemporaryDir dir_;
    CommLogWriter writer_;
    RecordingSink log;
    EchoSink echo;
    CParamData params;
    FakeView view;
    std::unique_ptr<CSocketController> controller;
};

inline int Port() {
    return testsupport::FreePort();
}

}  // namespace remotetest
