// Connect, discovery and the ways a serving ends, between real sessions and against a
// hand-driven peer.
#include <future>

#include "linkengine/session/size_code.h"
#include "requests/request_fixture.h"

namespace reqtest {
namespace {

// Builds a request by hand so that the size field and year can hold any value. A size field of the
// form 0xFFbs is a code: b is the baud code and s stands for 256 << s bytes, so 0xFF56 asks for
// baud code 5 and 16384 bytes. Other values, such as 4096, are plain byte counts.
ReqConnect CodedConnect(uint16_t size_field, uint16_t year = 2024) {
    ReqConnect req;
    req.SetVersion(CommTerm::kVersion256);
    req.SetPacketSize(size_field);
    req.Time().year = year;
    req.SetName("HT-01");
    return req;
}

// The first two numbers describe the link and the next two the request.
struct ServerCase {
    const char* name;
    uint16_t link_max;
    uint16_t link_baud;
    uint16_t size_field;
    uint16_t year;
    uint16_t answer;  // expected size field of the answer
};

class ServerConnect : public ::testing::TestWithParam<ServerCase> {};

// Sends one hand-made request to a real server and reads the agreed size from its answer. It then
// ends the serving in the proper way, so that both the listening and the accepted session must
// report success.
TEST_P(ServerConnect, AgreesTheSizeTheLinkAndBufferAllow) {
    const ServerCase& c = GetParam();
    Folders f;
    Link link(c.link_max, c.link_baud);
    ServerRun server(*link.server, f);
    Peer peer(*link.client);
    ReqConnect req = CodedConnect(c.size_field, c.year);
    ResConnect res;
    ASSERT_TRUE(peer.Connect(req, res));
    EXPECT_EQ(res.GetResult(), ResConnect::kAccepted);
    EXPECT_EQ(res.GetPacketSize(), c.answer) << std::hex << res.GetPacketSize();
    EXPECT_STREQ(res.GetName(), "");
    ReqDisconnect bye;
    peer.Send(bye);
    link.client->Disconnect(0);  // as the terminal does after its disconnect
    EXPECT_EQ(server.ListenResult(), HXCOMM_OK);
    EXPECT_EQ(server.AcceptResult(), HXCOMM_OK);
}

// The answer keeps the form of the request but carries the link's own baud code. CodeInYearWins:
// 0xFF54 asks for 256 << 4 = 4096 bytes, which the link allows, so code 4 comes back with baud
// code 15 as 0xFFF4 and the 1000 is ignored. HugeCodeClamped: code 15 is 256 << 15 = 2^23, whose
// low 16 bits are all 0, so it has to be limited before it is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ServerConnect,
    ::testing::Values(
        // Baud code 5, size code 6 asked: a serial link answers its own baud code and 2048.
        ServerCase{"SerialLimitsTo2048", 16384, 5, 0xFF56, 2024, 0xFF53},
        // A socket link of at most 2048 answers baud code 15 and 2048.
        ServerCase{"SocketLimitsToLink", 2048, 15, 0xFF56, 2024, 0xFFF3},
        // A byte count above 2048 is cut to 2048.
        ServerCase{"ByteCountCut", 16384, 15, 4096, 2024, 2048},
        ServerCase{"ByteCountKept", 16384, 15, 512, 2024, 512},
        // A code in the year wins over the size field.
        ServerCase{"CodeInYearWins", 16384, 15, 1000, 0xFF54, 0xFFF4},
        // Codes beyond the buffer (2^23 bytes) are clamped to it, never wrapped to 0.
        ServerCase{"HugeCodeClamped", 16384, 15, 0xFF0F, 2024, 0xFFF6},
        // A link of 1500 bytes can only be named as 1024.
        ServerCase{"OddLinkRoundedDown", 1500, 15, 0xFF56, 2024, 0xFFF2},
        // The smallest size that still carries the answer.
        ServerCase{"SmallestUsable", 16384, 15, 18, 2024, 18}),
    [](const auto& p) { return std::string(p.param.name); });

class ServerRefusesSize : public ::testing::TestWithParam<uint16_t> {};

// The refusal is itself sent as an answer, so the peer's Connect succeeds and the result field
// tells. The serving then ends at the listening stage.
TEST_P(ServerRefusesSize, AnswersRefusalAndEndsServing) {
    Folders f;
    Link link(16384, 15);
    ServerRun server(*link.server, f);
    Peer peer(*link.client);
    ReqConnect req = CodedConnect(GetParam());
    ResConnect res;
    ASSERT_TRUE(peer.Connect(req, res));
    EXPECT_NE(res.GetResult(), ResConnect::kAccepted);
    link.client->Disconnect(0);
    EXPECT_EQ(server.ListenResult(), HXCOMM_REFUSED);
}

// 0 and sizes that cannot hold the 18-byte answer.
INSTANTIATE_TEST_SUITE_P(TooSmall, ServerRefusesSize, ::testing::Values(0, 1, 17));

// Uses the real client and server together. The 2048-byte link sets the size, and the client's own
// send limit must follow what was agreed.
TEST(Connect, SessionsAgreeAndLowerTheirLimits) {
    Folders f;
    Link link(2048, 15);
    ServerRun server(*link.server, f);
    CommClient client(link.client.get(), nullptr);
    ASSERT_EQ(ConnectClient(client), HXCOMM_OK);
    EXPECT_TRUE(client.IsConnect());
    EXPECT_EQ(client.GetMaxSendSize(), 2048);
    EXPECT_EQ(client.GetProtocolVersion(), CommTerm::kVersion512);
    ReqDisconnect bye;
    EXPECT_EQ(bye.Request(client, 5), HXCOMM_OK);
    EXPECT_EQ(server.AcceptResult(), HXCOMM_OK);
}

// The link would allow 16384, but a server cuts a byte count to 2048. The client has to take over
// that smaller number from the answer.
TEST(Connect, ByteCountVersionAgreesTheSmallerSize) {
    Folders f;
    Link link(16384, 15);
    ServerRun server(*link.server, f);
    CommClient client(link.client.get(), nullptr);
    ASSERT_EQ(ConnectClient(client, CommTerm::kVersion256), HXCOMM_OK);
    EXPECT_EQ(client.GetMaxSendSize(), 2048);
    EXPECT_EQ(client.GetProtocolVersion(), CommTerm::kVersion256);
}

// The client's side against a hand-driven terminal that answers `res`.
struct ClientOutcome {
    HXCOMM_RESULT result;
    uint16_t max_send;
    uint16_t version;
    std::string name;
    bool link_up;
    // Left empty by the client's thread and filled in afterwards from what the peer received.
    ReqConnect sent;
};

// Runs the client on another thread, because its connect waits for an answer that this thread has
// to give. The default link offers 16384 bytes and baud code 9, which the expected requests below
// rely on.
ClientOutcome ConnectAgainst(ResConnect res, uint16_t version = CommTerm::kVersion512) {
    Link link(16384, 9);
    auto run = std::async(std::launch::async, [&] {
        CommClient client(link.client.get(), nullptr);
        HXCOMM_RESULT r = ConnectClient(client, version);
        // Room for the 64 characters a name may have, and the NUL.
        char name[65];
        client.GetHTName(name);
        return ClientOutcome{r,    client.GetMaxSendSize(), client.GetProtocolVersion(),
                             name, client.IsConnect(),      {}};
    });
    Peer peer(*link.server);
    ReqConnect sent;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. Sniff comes
    // before Recv, as in the other tests that play the terminal by hand.
    EXPECT_TRUE(peer.Sniff());
    EXPECT_TRUE(peer.Recv(sent));
    EXPECT_TRUE(peer.Send(res));
    // Waits for the client to finish while the link and the peer still exist.
    ClientOutcome out = run.get();
    out.sent = sent;
    return out;
}

// The default name is the one that later tests expect the client to have kept.
ResConnect Answer(uint16_t result, uint16_t size, const char* name = "HT-7") {
    ResConnect res;
    res.SetResult(result);
    res.SetPacketSize(size);
    res.SetName(name);
    return res;
}

// The request's version field says 256 even when the client wants 512; the code form of the size
// field carries the difference. The answer 0xFF93 has size code 3, 256 << 3 = 2048, and its code
// form settles version 512.
TEST(ClientConnect, AsksInCodeFormWithTheLinkBaudCode) {
    ClientOutcome out = ConnectAgainst(Answer(0, 0xFF93));
    EXPECT_EQ(out.result, HXCOMM_OK);
    EXPECT_EQ(out.sent.GetVersion(), CommTerm::kVersion256);
    EXPECT_EQ(out.sent.GetPacketSize(), 0xFF96);  // baud code 9, 16384 bytes
    EXPECT_STREQ(out.sent.GetName(), "");
    EXPECT_EQ(out.max_send, 2048);
    EXPECT_EQ(out.version, CommTerm::kVersion512);
    EXPECT_EQ(out.name, "HT-7");
    EXPECT_TRUE(out.link_up);
}

// Asked for version 256, the client sends its 16384 as a plain count and takes the 1024 of the
// answer as it is.
TEST(ClientConnect, ByteCountAnswerMeansVersion256) {
    ClientOutcome out = ConnectAgainst(Answer(0, 1024), CommTerm::kVersion256);
    EXPECT_EQ(out.result, HXCOMM_OK);
    EXPECT_EQ(out.sent.GetPacketSize(), 16384);
    EXPECT_EQ(out.max_send, 1024);
    EXPECT_EQ(out.version, CommTerm::kVersion256);
}

TEST(ClientConnect, TerminalNameIsCutTo64Characters) {
    const std::string name(70, 'N');
    ClientOutcome out = ConnectAgainst(Answer(0, 0xFF93, name.c_str()));
    EXPECT_EQ(out.result, HXCOMM_OK);
    EXPECT_EQ(out.name, name.substr(0, 64));
}

// Size code 15 means 2^23 bytes, more than the client can buffer. The connection is kept and the
// limit becomes the buffer size.
TEST(ClientConnect, HugeCodeIsClampedToTheBuffer) {
    ClientOutcome out = ConnectAgainst(Answer(0, 0xFF0F));
    EXPECT_EQ(out.result, HXCOMM_OK);
    EXPECT_EQ(out.max_send, CommTerm::kBufferSize);
}

struct RefusedCase {
    const char* name;
    uint16_t result;
    uint16_t size;
};

class ClientRefused : public ::testing::TestWithParam<RefusedCase> {};

// A refused client must drop the link and report HXCOMM_REFUSED, whatever the cause. Its send
// limit stays at the link's 16384, so the refused size was not taken over.
TEST_P(ClientRefused, FailsAndDisconnects) {
    ClientOutcome out = ConnectAgainst(Answer(GetParam().result, GetParam().size));
    EXPECT_EQ(out.result, HXCOMM_REFUSED);
    EXPECT_FALSE(out.link_up);
    EXPECT_EQ(out.name, "HT-7");  // kept either way
    EXPECT_EQ(out.max_send, 16384);
}

// The first case has a usable size and fails on its result field. The other two carry result 0 and
// fail on size alone: 0 and 12 are both below the 18 bytes of an answer.
INSTANTIATE_TEST_SUITE_P(Answers, ClientRefused,
                         ::testing::Values(RefusedCase{"VersionNotSupported", 3, 0xFF53},
                                           RefusedCase{"ZeroSize", 0, 0},
                                           RefusedCase{"BelowTheAnswer", 0, 12}),
                         [](const auto& p) { return std::string(p.param.name); });

// A well-formed record of the wrong type must not be read as an answer. It gives HXCOMM_OTHER,
// which keeps it apart from a refusal.
TEST(ClientConnect, WrongAnswerTypeIsOther) {
    Link link(2048, 15);
    auto run = std::async(std::launch::async, [&] {
        CommClient client(link.client.get(), nullptr);
        return ConnectClient(client);
    });
    Peer peer(*link.server);
    ReqConnect sent;
    ASSERT_TRUE(peer.Sniff());
    ASSERT_TRUE(peer.Recv(sent));
    ResDisconnect wrong(1);
    peer.Send(wrong);
    EXPECT_EQ(run.get(), HXCOMM_OTHER);
}

// Cancelling before the client exists makes its first use of the link fail. The packet count shows
// that nothing went out.
TEST(ClientConnect, TransportFailureIsReturnedAtOnce) {
    Link link(2048, 15);
    link.client->Cancel();
    CommClient client(link.client.get(), nullptr);
    EXPECT_EQ(ConnectClient(client), HXCOMM_CANCELED);
    EXPECT_EQ(link.client->PacketsSent(), 0);
}

// Discovery is answered without accepting a session. Once the client leaves, listening ends as
// refused, just as after a failed connect, so callers cannot read that result as an error of the
// discovery itself.
TEST(Discovery, AnswersThenListenEndsRefused) {
    Folders f;
    Link link(2048, 15);
    ServerRun server(*link.server, f);
    CommClient client(link.client.get(), nullptr);
    ReqDiscovery find;
    find.SetVersion(CommTerm::kVersion512);
    EXPECT_EQ(find.Request(client, 5), HXCOMM_OK);
    EXPECT_EQ(find.GetLevel(), 4);
    client.Disconnect(5);
    EXPECT_EQ(server.ListenResult(), HXCOMM_REFUSED);
    EXPECT_EQ(server.AcceptResult(), HXCOMM_PENDING);  // never accepted
}

// `end` runs the closing exchange on a connected client and returns the client's result. The
// server's result is kept separately, because the two can differ.
struct EndCase {
    const char* name;
    std::function<HXCOMM_RESULT(CommClient&)> end;
    HXCOMM_RESULT client_result;
    HXCOMM_RESULT accept_result;
};

class ServingEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(ServingEnds, WithTheRequestsResult) {
    Folders f;
    Link link(2048, 15);
    ServerRun server(*link.server, f);
    CommClient client(link.client.get(), nullptr);
    ASSERT_EQ(ConnectClient(client), HXCOMM_OK);
    EXPECT_EQ(GetParam().end(client), GetParam().client_result);
    EXPECT_EQ(server.AcceptResult(), GetParam().accept_result);
}

// StopServer shows the difference: the client gets HXCOMM_OK for sending, while the serving ends
// with the HXCOMM_BIGDATA it carried. A confirmed disconnect does not finish the exchange here, so
// a plain ReqDisconnect follows it. Both cases store their result first, so the later call cannot
// replace it.
INSTANTIATE_TEST_SUITE_P(Requests, ServingEnds,
                         ::testing::Values(EndCase{"Disconnect",
                                                   [](CommClient& c) {
                                                       ReqDisconnect r;
                                                       return r.Request(c, 5);
                                                   },
                                                   HXCOMM_OK, HXCOMM_OK},
                                           EndCase{"StopServerCarriesItsCode",
                                                   [](CommClient& c) {
                                                       ReqStopServer r(HXCOMM_BIGDATA);
                                                       HXCOMM_RESULT sent = r.Request(c, 5);
                                                       c.Disconnect(5);
                                                       return sent;
                                                   },
                                                   HXCOMM_OK, HXCOMM_BIGDATA},
                                           EndCase{"ConfirmedDisconnect",
                                                   [](CommClient& c) {
                                                       ConDisconnect r;
                                                       HXCOMM_RESULT got = r.Request(c, 5);
                                                       ReqDisconnect bye;
                                                       bye.Request(c, 5);
                                                       return got;
                                                   },
                                                   HXCOMM_OK, HXCOMM_OK}),
                         [](const auto& p) { return std::string(p.param.name); });

// The client opens just the link and sends no ReqConnect, so the first record the peer receives is
// the ConDisconnect. The peer answers with the right type but status 0, which the request must
// turn into HXCOMM_REFUSED.
TEST(ConDisconnect, OtherStatusIsRefused) {
    Link link(2048, 15);
    auto run = std::async(std::launch::async, [&] {
        CommClient client(link.client.get(), nullptr);
        client.Connect(5);
        ConDisconnect r;
        return r.Request(client, 5);
    });
    Peer peer(*link.server);
    ASSERT_TRUE(peer.Sniff());
    ConDisconnect got;
    ASSERT_TRUE(peer.Recv(got));
    ResDisconnect res(0);
    peer.Send(res);
    EXPECT_EQ(run.get(), HXCOMM_REFUSED);
}

}  // namespace
}  // namespace reqtest
