// hxrrun resolve as a process against a name responder on 127.0.0.1.
#include "hxrrun_fixture.h"
#include "transfer_worker/name_responder.h"

namespace hxrruntest {
namespace {

using hxr::transfer::testing::Answer;
using hxr::transfer::testing::ClosedUdpPort;
using hxr::transfer::testing::NameResponder;

class HxrrunResolveTest : public HxrrunTest {};

TEST_F(HxrrunResolveTest, PrintsTheAddressOfTheNamedTerminal) {
    // The run is allowed two attempts, yet the test ends by expecting exactly one request: an
    // answer that counts must stop the asking.
    NameResponder responder({{Answer("192.168.7.21", "HT-0001")}});
    // The settings carry the responder's port, so they can be written only once the responder
    // exists.
    WriteSettings({}, responder.port());
    const tooltest::Finished f = Run({"resolve", "HT-0001", "--attempts", "2", "--wait", "3000"});
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(f.out, "192.168.7.21\n");
    ASSERT_EQ(responder.Requests().size(), 1u);
}

TEST_F(HxrrunResolveTest, NoAnswerThatCountsIsNotFound) {
    struct Case {
        const char* what;
        std::vector<hxr::transfer::testing::Datagram> answers;
    };
    const Case cases[] = {
        {"another name", {{Answer("192.168.7.21", "HT-0001X")}}},
        {"no address", {{Answer("0.0.0.0", "HT-0001")}}},
        {"from a stranger's port", {{Answer("192.168.7.21", "HT-0001"), true}}},
    };
    for (const Case& c : cases) {
        NameResponder responder(c.answers, 2);
        // Each round has a new responder, so the settings are written again with its port; left
        // alone they would still name the one before.
        WriteSettings({}, responder.port());
        const tooltest::Finished f =
            Run({"resolve", "HT-0001", "--attempts", "2", "--wait", "300"});
        // Status 1 means the question was put and nothing usable came back; status 2 is kept for
        // bad arguments.
        EXPECT_EQ(f.status, 1) << c.what;
        EXPECT_TRUE(f.out.empty()) << c.what;
        EXPECT_NE(f.err.find("resolve: no answer for \"HT-0001\""), std::string::npos) << f.err;
    }
    // Here nothing listens at all, and the result must be the same status 1 as for answers that
    // are ignored.
    WriteSettings({}, ClosedUdpPort());
    EXPECT_EQ(Run({"resolve", "HT-0001", "--attempts", "1", "--wait", "300"}).status, 1);
}

TEST_F(HxrrunResolveTest, RefusesBadArguments) {
    WriteSettings(std::vector<std::string>{});
    // The first element spells out its type so that the braces form a list of vectors; the later
    // ones convert to it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"resolve"},
                                                 {"resolve", "--wait", "5"},
                                                 {"resolve", "HT", "--attempts", "0"},
                                                 {"resolve", "HT", "--wait", "x"},
                                                 {"resolve", "HT", "--loud"}}) {
        EXPECT_EQ(Run(args).status, 2) << args.back();
    }
}

}  // namespace
}  // namespace hxrruntest
