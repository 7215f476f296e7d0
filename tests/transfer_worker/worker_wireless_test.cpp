// Named wireless destinations: the address comes from the name responder, the placeholder
// stands in until it answers, and listening restarts when the address changes.
#include "name_responder.h"
#include "transfer/core/wireless_placeholder.h"
#include "worker_fixture.h"

namespace hxr::transfer::testing {
namespace {

class WirelessTest : public WorkerTest {
  protected:
    void SetUp() override {
        WorkerTest::SetUp();
        dest_.name = QStringLiteral("HT-0001");
        dest_.ht.cradle_type = kCradleWireless;
        dest_.ht.port_no = 65003;
    }
};

TEST_F(WirelessTest, FoundAddressGoesToTheLibrary) {
    NameResponder responder({{Answer("10.1.2.3", "HT-0001")}});
    params_.name_query_port = responder.port();
    Make();
    Connect();
    EXPECT_STREQ(lib_.CreatedWith().ip_address, "10.1.2.3");
    EXPECT_TRUE(Logged('D', Arg(9118, {"HT-0001 IP:10.1.2.3"}))) << LogDump().toStdString();
}

TEST_F(WirelessTest, NoResponder_ThePlaceholderIsUsed) {
    params_.name_query_port = ClosedUdpPort();
    Make();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    const QString used = QString::fromLatin1(lib_.CreatedWith().ip_address);
    EXPECT_TRUE(IsWirelessPlaceholder(used)) << used.toStdString();
    // The failed look-up, and the listen still on the placeholder.
    EXPECT_EQ(LoggedCount(Arg(9119, {"HT-0001"})), 2) << LogDump().toStdString();
}

TEST_F(WirelessTest, DottedDisplayName_NoLookUp) {
    dest_.name = QStringLiteral("10.0.0.8");
    std::strcpy(dest_.ht.ip_address, "10.0.0.8");
    NameResponder responder({{Answer("10.1.2.3", "10.0.0.8")}});
    params_.name_query_port = responder.port();
    Make();
    Connect();
    EXPECT_STREQ(lib_.CreatedWith().ip_address, "10.0.0.8");
    EXPECT_TRUE(responder.Requests().empty());
}

TEST_F(WirelessTest, SessionEvents_SecondRestartsOnANewAddress) {
    // Listening starts on the placeholder (nobody answers); then the responder appears.
    params_.name_query_port = ClosedUdpPort();
    Make();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    NameResponder responder({{Answer("10.1.2.3", "HT-0001")}}, 1, params_.name_query_port);
    lib_.ClearCalls();
    EXPECT_EQ(worker_->OnSessionEvent(), 0);  // the first event only counts down
    EXPECT_TRUE(lib_.Calls().empty());
    EXPECT_EQ(worker_->OnSessionEvent(), 0);
    EXPECT_EQ(lib_.Sequence(), (std::vector<std::string>{"StopListening", "CloseHTHandle",
                                                         "CreateHTHandle", "Listen", "GetHTInfo"}));
    EXPECT_STREQ(lib_.CreatedWith().ip_address, "10.1.2.3");
    EXPECT_EQ(worker_->State(), kStateListening);
}

TEST_F(WirelessTest, Restart_NothingWhileTheAddressStaysTheSame) {
    NameResponder responder({{Answer("10.1.2.3", "HT-0001")}}, 2);
    params_.name_query_port = responder.port();
    Make();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    lib_.ClearCalls();
    EXPECT_EQ(worker_->RestartListen(), 0);
    EXPECT_TRUE(lib_.Calls().empty());
}

TEST_F(WirelessTest, Restart_NothingAfterAStop) {
    params_.name_query_port = ClosedUdpPort();
    Make();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    worker_->RequestStop();
    lib_.ClearCalls();
    EXPECT_EQ(worker_->RestartListen(), 0);
    EXPECT_TRUE(lib_.Calls().empty());
}

TEST_F(WirelessTest, Restart_AfterAFailedListenTriesAgainWithTheLastAddress) {
    params_.name_query_port = ClosedUdpPort();
    params_.retry_count = 0;
    lib_.Script("Listen", {HXCOMM_INUSE});
    Make();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    ASSERT_TRUE(worker_->ListenFailed());
    const QString placeholder = QString::fromLatin1(lib_.CreatedWith().ip_address);
    lib_.ClearCalls();
    EXPECT_EQ(worker_->RestartListen(), 0);
    EXPECT_EQ(lib_.Sequence(), (std::vector<std::string>{"CreateHTHandle", "Listen", "GetHTInfo"}));
    EXPECT_EQ(QString::fromLatin1(lib_.CreatedWith().ip_address), placeholder);
    EXPECT_FALSE(worker_->ListenFailed());
}

TEST_F(WirelessTest, Restart_NotNamed_Nothing) {
    dest_.name = QStringLiteral("10.0.0.8");
    Make();
    Do(WM_FTT_LISTEN, WM_FTM_LISTEN_ENDED);
    lib_.ClearCalls();
    EXPECT_EQ(worker_->RestartListen(), 0);
    EXPECT_TRUE(lib_.Calls().empty());
}

}  // namespace
}  // namespace hxr::transfer::testing
