// A host asks for a run over a real loopback connection and is told how it went.
#include "remote_fixture.h"

namespace remotetest {
namespace {

constexpr char kHello[] = "Hello This is Client\t";
constexpr char kExecute[] = "Please Execute\t";
constexpr char kAreYouOk[] = "Are you OK\t";

class RemoteExchange : public RemoteTest {
  protected:
    void SetUp() override {
        RemoteTest::SetUp();
        port_ = Port();
        Remote(0, port_);
        ASSERT_TRUE(Make().OpenListeners());
    }
    int port_ = 0;
};

TEST_F(RemoteExchange, RunIsAskedWatchedAndReported) {
    Client host(port_);
    ASSERT_TRUE(host.Connected());
    host.Send("Hello This");  // the request may come in pieces
    EXPECT_TRUE(host.Exchange(" is Client\t", "Hello This is Host OK\t"));
    EXPECT_TRUE(host.Exchange(kExecute, "Wait a moment. OK\t"));
    EXPECT_EQ(view.started, std::vector<int>{0});
    EXPECT_TRUE(Logged(9067));
    view.available = false;  // the run is on
    EXPECT_TRUE(host.Exchange("Are you O\r\nK\r\n\t", "OK\t"));

    Client other(port_);
    ASSERT_TRUE(other.Connected());
    EXPECT_TRUE(other.Exchange(kExecute, "I am Busy Now\t"));
    EXPECT_TRUE(other.Exchange(kHello, "I am Busy Now\t"));

    controller->OnRunEnded(1);  // not this request's setting
    controller->OnRunEnded(0);
    EXPECT_TRUE(host.Exchange(kAreYouOk, "Complete OK\tOK\t"));
    EXPECT_FALSE(controller->HasPendingRequest());
    EXPECT_EQ(view.started, std::vector<int>{0});
}

TEST_F(RemoteExchange, PendingRequestIsAnsweredOnceAndBlocksOthers) {
    Client host(port_);
    ASSERT_TRUE(host.Connected());
    EXPECT_TRUE(host.Exchange(kExecute, "Wait a moment. OK\t"));
    // The view still looks idle (the run has not reported yet): the pending request decides.
    Client other(port_);
    ASSERT_TRUE(other.Connected());
    EXPECT_TRUE(other.Exchange(kHello, "I am Busy Now\t"));
    EXPECT_TRUE(other.Exchange(kExecute, "I am Busy Now\t"));
    EXPECT_TRUE(host.Exchange(kExecute, "I am Busy Now\t"));
    controller->OnRunEnded(0);
    controller->OnRunEnded(0);
    EXPECT_TRUE(host.Exchange(kAreYouOk, "Complete OK\tOK\t"));
    EXPECT_EQ(other.received, "I am Busy Now\tI am Busy Now\t");
    EXPECT_EQ(view.started, std::vector<int>{0});
}

TEST_F(RemoteExchange, NoRunStartedIsAnsweredAtOnce) {
    Client host(port_);
    ASSERT_TRUE(host.Connected());
    view.start_result = false;  // a failed check, No to the question, no destination …
    EXPECT_TRUE(host.Exchange(kExecute, "Wait a moment. OK\tIncomplete OK\t"));
    EXPECT_FALSE(controller->HasPendingRequest());
    controller->OnRunEnded(0);  // nothing is left to answer
    view.start_result = true;
    EXPECT_TRUE(host.Exchange(kExecute, "Wait a moment. OK\t"));
    EXPECT_TRUE(host.Exchange(kAreYouOk, "OK\t"));  // no early "Complete OK"
    controller->OnRunEnded(0);
    EXPECT_TRUE(host.Exchange(kAreYouOk, "Complete OK\tOK\t"));
    EXPECT_EQ(view.started, (std::vector<int>{0, 0}));
}

TEST_F(RemoteExchange, BusyViewAndMovedPortStartNothing) {
    Client host(port_);
    ASSERT_TRUE(host.Connected());
    view.available = false;  // listening, or another screen shown
    EXPECT_TRUE(host.Exchange(kHello, "I am Busy Now\t"));
    EXPECT_TRUE(host.Exchange(kExecute, "I am Busy Now\t"));
    view.available = true;
    params.auto_comm[0].listen_port = port_ + 1;  // saved elsewhere since the listener opened
    EXPECT_TRUE(host.Exchange(kExecute, "Wait a moment. OK\tIncomplete OK\t"));
    EXPECT_TRUE(view.started.empty());
}

TEST_F(RemoteExchange, PendingHostThatLeavesIsForgotten) {
    {
        Client host(port_);
        ASSERT_TRUE(host.Connected());
        EXPECT_TRUE(host.Exchange(kExecute, "Wait a moment. OK\t"));
        EXPECT_TRUE(controller->HasPendingRequest());
    }
    EXPECT_TRUE(WaitFor([&] { return !controller->HasPendingRequest(); }));
    EXPECT_TRUE(WaitFor([&] { return controller->FreeSlots(kKindRemoteCtrl) == 2; }));
    controller->OnRunEnded(0);
    Client next(port_);
    ASSERT_TRUE(next.Connected());
    EXPECT_TRUE(next.Exchange(kHello, "Hello This is Host OK\t"));
}

TEST_F(RemoteExchange, OnlyExactRequestsAreAnswered) {
    Client host(port_);
    ASSERT_TRUE(host.Connected());
    host.Send("hello this is client\tOK\tComplete OK\tPlease Execute \r\n");
    host.Send(QByteArray(20000, 'x'));
    EXPECT_TRUE(host.Exchange("AAre you OK\t", "OK\t"));
    EXPECT_TRUE(view.started.empty());
}

}  // namespace
}  // namespace remotetest
