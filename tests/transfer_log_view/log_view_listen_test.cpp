// The log view while the PC listens for real (agents, hxrterm calling over TCP on 127.0.0.1):
// the lines of each communication appear as it runs, in both modes.
#include <gtest/gtest.h>

#include <filesystem>

#include "transfer/screens/model/listen_screen_model.h"
#include "transfer_log_view/log_view_fixture.h"
#include "transfer_runs/runs_fixture.h"

namespace hxr::transfer {
namespace {

namespace fs = std::filesystem;
using runs_test::Terminal;
using view_test::ServeFor;

class LogViewListenTest : public logview_test::LogViewTest {
  protected:
    void SetUp() override {
        port_ = testsupport::FreePort();
        MakeListen({view_test::LoopbackDestination(port_)});
        root_ = fs::path(shell_->dir.path().toStdString());
        fs::create_directories(root_ / "term");
        tooltest::WriteFile(root_ / "term" / "a.txt", tooltest::RandomBytes(5000, 1));
    }
    void TearDown() override {
        model().StopListening();
        EXPECT_TRUE(ServeFor([&] { return view().GetCommMode() == kCommIdle; }));
        LogViewTest::TearDown();
    }
    // One terminal's call that sends a file under `name`, run to its end while the window
    // thread serves.
    void Call(const std::string& name) {
        Terminal t({"call", "tcp:127.0.0.1:" + std::to_string(port_), "--name", "HT1", "--timeout",
                    "10", "put", "a.txt", "\\" + name},
                   root_ / "term", name);
        ASSERT_TRUE(ServeFor([&] { return t.Ended(); })) << t.Err();
        EXPECT_EQ(t.status(), 0) << t.Err() << LogText().toStdString();
        ASSERT_TRUE(ServeFor([&] { return fs::exists(root_ / "recv" / name); }))
            << LogText().toStdString();
    }
    // How many rows of `level` name `what` in their content.
    int Rows(char level, const QString& what) {
        int n = 0;
        for (const CommLogEntry& e : log_model().rows()) {
            n += e.level == level && e.text.contains(what);
        }
        return n;
    }

    int port_ = 0;
    fs::path root_;
};

TEST_F(LogViewListenTest, ACommunicationsLinesAppearLiveInBothModes) {
    ASSERT_TRUE(model().StartListening());
    ASSERT_TRUE(ServeFor([&] { return model().StateArt() == CListenCommModel::kArtListening; }));
    ShowLog();
    Click(&log_screen().radio(CLogViewModel::kDetailed));
    const QString one = QStringLiteral("\\one.txt");
    Call("one.txt");
    // No reload since: the communication's lines, S and D alike, came in as it ran.
    ASSERT_TRUE(ServeFor([&] { return Rows('S', one) >= 2 && Rows('D', one) >= 1; }))
        << LogText().toStdString();
    Drain();
    EXPECT_TRUE(LastRowVisible());
    // And the table says what the file says.
    const QList<CommLogEntry> live = log_model().rows();
    log_model().Reload();
    EXPECT_EQ(log_model().rows(), live);

    Click(&log_screen().radio(CLogViewModel::kSimple));
    const QString two = QStringLiteral("\\two.txt");
    Call("two.txt");
    ASSERT_TRUE(ServeFor([&] { return Rows('S', two) >= 2; })) << LogText().toStdString();
    Drain();
    EXPECT_TRUE(LogText().contains(QStringLiteral("D\t")));
    for (const CommLogEntry& e : log_model().rows())
        EXPECT_NE(e.level, 'D') << e.text.toStdString();
    EXPECT_TRUE(LastRowVisible());
}

}  // namespace
}  // namespace hxr::transfer
