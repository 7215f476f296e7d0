// The user-defined requests and the parameter put, and the message slots of two sessions in one
// process.
#include <cstring>
#include <future>

#include "linkengine/session/message_factory.h"
#include "requests/request_fixture.h"

namespace reqtest {
namespace {

class UserRequests : public ::testing::Test {
  protected:
    // Called by each test instead of a SetUp, because ServerRun applies the setup function before
    // the server starts listening; a test that needs other settings has to hand them over at this
    // point.
    void Start(ServerRun::Setup setup = {}) {
        server_ = std::make_unique<ServerRun>(*link_.server, f_, setup);
        ASSERT_EQ(ConnectClient(client_), HXCOMM_OK);
    }
    void TearDown() override {
        client_.Disconnect(5);
        server_.reset();
    }

    Folders f_;
    Link link_;
    std::unique_ptr<ServerRun> server_;
    CommClient client_{link_.client.get(), nullptr};
};

TEST_F(UserRequests, MessageWithoutPluginAnswersZero) {
    Start();
    ReqSendMessage msg(7, 8, 9);
    EXPECT_EQ(msg.Request(client_, 5), HXCOMM_OK);
}

TEST_F(UserRequests, DataWithoutPluginComesBackUnchanged) {
    Start();
    ReqSendData data;
    data.SetId(42);
    unsigned char bytes[kSendDataSize];
    // The cast keeps the low byte, so i = 37 gives 259 - 256 = 3. As 7 is odd, 256 successive
    // bytes are all different, and shifted or swapped data would show.
    for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(i * 7);
    data.SetData(bytes, sizeof bytes);
    EXPECT_EQ(data.Request(client_, 5), HXCOMM_OK);
    EXPECT_EQ(data.GetResult(), HXCOMM_OK);  // the callback's 0
    EXPECT_EQ(std::memcmp(data.Data(), bytes, sizeof bytes), 0);
}

TEST_F(UserRequests, ParamPutIsRefusedAtTheDefaultLevel) {
    Start();
    ReqPutParam param;
    ASSERT_TRUE(param.SetData("image", 5));
    // The request itself still ends in HXCOMM_WOULDBLOCK; the refusal is seen only in the job's
    // result.
    EXPECT_EQ(param.Request(client_, 5), HXCOMM_WOULDBLOCK);
    EXPECT_EQ(client_.GetResult(), HXCOMM_REFUSED);
    EXPECT_FALSE(Folders::Exists(f_.Recv() + "/param.img"));
    ReqSendMessage ping;
    EXPECT_EQ(ping.Request(client_, 5), HXCOMM_OK);
}

TEST_F(UserRequests, ParamPutIsSavedBelowTheReceiveFolder) {
    // Runs on the server's thread ahead of Listen. With the default level, the same kind of put is
    // refused in the test above.
    Start([](CommServer& s) { s.SetRecvLevel(0); });
    const std::string image(256, '\x5A');
    ReqPutParam param;
    ASSERT_TRUE(param.SetData(image.data(), image.size()));
    EXPECT_EQ(param.Request(client_, 5), HXCOMM_WOULDBLOCK);
    EXPECT_EQ(client_.GetResult(), HXCOMM_OK);
    EXPECT_EQ(Folders::Read(f_.Recv() + "/param.img"), image);
}

TEST(MessageSlots, EachThreadHasItsOwn) {
    CMessage* here = MessageFactory::CreateMessage(kTypeReqConnect);
    ASSERT_NE(here, nullptr);
    // The slot of this type is taken until it is released, so a second request for it gets null.
    EXPECT_EQ(MessageFactory::CreateMessage(kTypeReqConnect), nullptr);
    // The slot stays held here meanwhile, so a process-wide slot would give the other thread null.
    // std::launch::async is essential: a deferred call would run on this same thread.
    auto there = std::async(std::launch::async, [] {
        CMessage* m = MessageFactory::CreateMessage(kTypeReqConnect);
        bool second = MessageFactory::CreateMessage(kTypeReqConnect) != nullptr;
        MessageFactory::ReleaseMessage(m);
        return m != nullptr && !second;
    });
    EXPECT_TRUE(there.get());
    MessageFactory::ReleaseMessage(here);
    CMessage* again = MessageFactory::CreateMessage(kTypeReqConnect);
    EXPECT_NE(again, nullptr);
    MessageFactory::ReleaseMessage(again);
}

}  // namespace
}  // namespace reqtest
