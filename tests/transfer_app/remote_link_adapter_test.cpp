// The view's remote link over the real socket controller: a listener the settings ask for opens
// on 127.0.0.1, one that already serves is not opened again, and nothing opens when the
// settings do not ask for it, before the listeners were opened or after the shutdown.
#include "transfer/app/remote_link_adapter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "support/loopback_port.h"
#include "support/qt_core_environment.h"
#include "transfer/core/comm_log_writer.h"

HXR_QT_CORE_ENVIRONMENT("transfer_app");

namespace hxr::transfer::app {
namespace {

using remote::kKindEchoLog;
using remote::kKindRemoteCtrl;

bool Listens(int port) {
    return testsupport::WaitListening(port, std::chrono::milliseconds(1));
}

// Entries arrive through the event loop.
class CountingSink : public CommLogSink {
  public:
    void OnLogEntry(const CommLogEntry& entry) override { ids.push_back(entry.id); }
    int Count(int id) const {
        return static_cast<int>(std::count(ids.begin(), ids.end(), FormatLogId(id)));
    }
    std::vector<QString> ids;
};

class RemoteLinkAdapterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(writer_.Install());
        ASSERT_TRUE(writer_.Open(dir_.filePath(QStringLiteral("HxrTransfer.log"))));
        writer_.SetLogView(&log_);
        // Bound to the loopback address only (and no look-up of the host's name).
        params_.system_param.remote_bind_address = QStringLiteral("127.0.0.1");
    }
    void TearDown() override {
        adapter_.Shutdown();
        writer_.SetLogView(nullptr);
    }
    void Remote(int index, int port) {
        params_.auto_comm[index].remote_start = 1;
        params_.auto_comm[index].listen_port = port;
    }
    // Served long enough for the log entries written so far to arrive.
    void Drain() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    QTemporaryDir dir_;
    CommLogWriter writer_;
    CountingSink log_;
    CParamData params_;
    RemoteLinkAdapter adapter_{params_, nullptr};
};

TEST_F(RemoteLinkAdapterTest, OpensWhatTheSettingsAskForOnce) {
    const int remote_port = testsupport::FreePort();
    const int echo_port = testsupport::FreePort();
    ASSERT_NE(remote_port, echo_port);
    adapter_.OpenListeners();  // nothing enabled yet
    ASSERT_NE(adapter_.controller(), nullptr);
    EXPECT_FALSE(Listens(remote_port));

    // The user turns remote control of setting 2 and the log echo on (the save's rule).
    Remote(1, remote_port);
    params_.system_param.echo_log = 1;
    params_.system_param.echo_log_port = echo_port;
    for (int round = 0; round < 2; ++round) {
        adapter_.OpenListener(kKindRemoteCtrl, 1);
        adapter_.OpenListener(kKindEchoLog, 0);
    }
    EXPECT_TRUE(Listens(remote_port));
    EXPECT_TRUE(Listens(echo_port));
    EXPECT_TRUE(adapter_.controller()->Serves(kKindRemoteCtrl, 1, remote_port));
    EXPECT_TRUE(adapter_.controller()->Serves(kKindEchoLog, 0, echo_port));
    Drain();
    // One listener each: the second round found them serving and made none.
    EXPECT_EQ(log_.Count(9063), 2);
    EXPECT_EQ(log_.Count(9059), 1);
    EXPECT_EQ(log_.Count(9062), 1);
    EXPECT_EQ(log_.Count(7019) + log_.Count(7020), 0);

    // A changed port: the old listener closes, the new one opens.
    const int moved = testsupport::FreePort();
    ASSERT_NE(moved, echo_port);
    params_.auto_comm[1].listen_port = moved;
    adapter_.CloseListeners(kKindRemoteCtrl, 1);
    adapter_.OpenListener(kKindRemoteCtrl, 1);
    EXPECT_FALSE(Listens(remote_port));
    EXPECT_TRUE(Listens(moved));
    EXPECT_TRUE(Listens(echo_port));
}

TEST_F(RemoteLinkAdapterTest, OpensNothingThatIsNotWanted) {
    const int port = testsupport::FreePort();
    // Before the view opened its listeners there is no controller to open one.
    Remote(0, port);
    adapter_.OpenListener(kKindRemoteCtrl, 0);
    EXPECT_EQ(adapter_.controller(), nullptr);
    EXPECT_FALSE(Listens(port));

    params_.auto_comm[0].remote_start = 0;
    adapter_.OpenListeners();
    ASSERT_NE(adapter_.controller(), nullptr);
    struct Case {
        const char* what;
        std::function<void()> edit;
        int kind;
        int index;
    };
    const Case cases[] = {
        {"remote control off", [] {}, kKindRemoteCtrl, 0},
        {"another setting asks", [&] { Remote(1, port); }, kKindRemoteCtrl, 0},
        {"no such setting", [] {}, kKindRemoteCtrl, 2},
        {"no such setting", [] {}, kKindRemoteCtrl, -1},
        {"echo off",
         [&] {
             params_.system_param.echo_log = 0;
             params_.system_param.echo_log_port = port;
         },
         kKindEchoLog, 0},
    };
    for (const Case& c : cases) {
        c.edit();
        adapter_.OpenListener(c.kind, c.index);
        EXPECT_FALSE(Listens(port)) << c.what;
    }

    // After the shutdown nothing is served any more, whatever the settings say.
    Remote(0, port);
    adapter_.Shutdown();
    adapter_.OpenListeners();
    adapter_.OpenListener(kKindRemoteCtrl, 0);
    EXPECT_EQ(adapter_.controller(), nullptr);
    EXPECT_FALSE(Listens(port));
}

}  // namespace
}  // namespace hxr::transfer::app
