// The server while the terminal simulator calls it, puts a file and fetches one.
#include <hxcomm.h>

#include <string>

#include "objects_fixture.h"

namespace objtest {
namespace {

using agenttest::Process;
using agenttest::ReadFile;
using agenttest::WriteFile;
using hxrcomm::Server;
using hxrcomm::Status;

// Lets a server object listen on a loopback port while the terminal simulator, run as a separate
// process, calls it twice: once to put a file and once to fetch one. A call is seen from both
// sides, by the exit code of the caller and by the server's events and files. Listening resumes
// after a call and lasts until SetListen(false).
class ObjectsServerTest : public ObjectsTest {};

TEST_F(ObjectsServerTest, ServesCallingTerminals) {
    const int port = agenttest::FreePort();
    Server s;
    Aim(s, HXCOMM_CRADLE_SOCKSV, port);
    const uint64_t id = s.ObjectId();
    WriteFile(send_ / "for_terminal.txt", "served");

    ASSERT_TRUE(s.SetListen(true).ok());
    ASSERT_TRUE(events_.WaitFor(id, "OnListeningStart"));
    EXPECT_EQ(s.SetTimeOut(5).status, Status::kBusy);
    // The caller is started only once the port really accepts connections.
    ASSERT_TRUE(agenttest::WaitListening(port));

    // The calls complete without this thread pumping: the object's own thread answers.
    const std::string body = agenttest::RandomBytes(200000, 11);
    WriteFile(dir_.path() / "call.bin", body);
    const std::string at = "tcp:127.0.0.1:" + std::to_string(port);
    Process put("hxrterm",
                {"call", at, "--name", "CALLER", "put", (dir_.path() / "call.bin").string(),
                 "\\in\\call.bin"},
                dir_.path(), "put");
    EXPECT_EQ(put.Wait(30s), 0) << put.Err();
    // The events of the finished call were queued meanwhile and run only now, as this thread
    // pumps.
    ASSERT_TRUE(events_.WaitFor(id, "OnListeningAccepted"));
    ASSERT_EQ(Result(events_.WaitFor(id, "OnListeningFin")), HXCOMM_OK);
    EXPECT_GE(events_.Count("OnFileTransProgress"), 1u);
    // The terminal's path \in\call.bin is laid out below the receive folder.
    EXPECT_TRUE(ReadFile(recv_ / "in" / "call.bin") == body);
    EXPECT_EQ(s.TermName().value, "CALLER");
    EXPECT_TRUE(s.Listen().value) << "the listener listens again";

    // Events already returned are skipped, so this is a second start, raised after the first call.
    ASSERT_TRUE(events_.WaitFor(id, "OnListeningStart"));
    Process get("hxrterm",
                {"call", at, "--name", "CALLER", "get", "for_terminal.txt",
                 (dir_.path() / "fetched.txt").string()},
                dir_.path(), "get");
    EXPECT_EQ(get.Wait(30s), 0) << get.Err();
    EXPECT_EQ(ReadFile(dir_.path() / "fetched.txt"), "served");
    ASSERT_EQ(Result(events_.WaitFor(id, "OnListeningFin")), HXCOMM_OK);

    ASSERT_TRUE(s.SetListen(false).ok());
    // Stopping raises the same event as a finished call; only the result tells them apart.
    ASSERT_EQ(Result(events_.WaitFor(id, "OnListeningFin")), HXCOMM_CANCELED);
    EXPECT_FALSE(s.Listen().value);
    EXPECT_TRUE(s.SetTimeOut(5).ok());
}

}  // namespace
}  // namespace objtest
