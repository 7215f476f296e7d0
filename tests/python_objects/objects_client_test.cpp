// The client against the terminal simulator over TCP on the loopback interface.
#include <hxcomm.h>

#include <fstream>
#include <string>

#include "objects_fixture.h"

namespace objtest {
namespace {

using agenttest::ReadFile;
using agenttest::Terminal;
using agenttest::WriteFile;
using hxrcomm::Client;
using hxrcomm::Status;

// Takes a client through sessions with a terminal simulator that serves the folder root_. A call
// such as SetConnect or PutFile only reports that the work was started; its outcome arrives later
// as an event, so the tests wait on events_ for this client's event before they go on. The effects
// are then checked from both ends, in the client's properties and in the files on disk. The other
// tests cover closing in mid-session and a port where nobody answers.
class ObjectsClientTest : public ObjectsTest {};

TEST_F(ObjectsClientTest, WholeSession) {
    Terminal term(root_, "TERMOBJ", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    Client c;
    Aim(c, HXCOMM_CRADLE_SOCK, term.port());
    // Events of different objects arrive in one stream, and this id picks out the ones this client
    // raised.
    const uint64_t id = c.ObjectId();

    ASSERT_TRUE(c.SetConnect(true).ok());
    // Connect already reads true before the connect event has run; it tells what was asked for,
    // not that the terminal answered.
    EXPECT_TRUE(c.Connect().value);
    ASSERT_EQ(Result(events_.WaitFor(id, "OnConnected")), HXCOMM_OK) << term.Err();
    EXPECT_EQ(c.TermName().value, "TERMOBJ");

    // Puts are refused while connected and keep the old value.
    EXPECT_EQ(c.SetPortNo(1).status, Status::kBusy);
    EXPECT_EQ(c.PortNo().value, term.port());
    // Loading stored settings is refused like a single put, so it cannot be used to change a
    // connected client.
    EXPECT_EQ(c.Load({{"TimeOut", int64_t{5}}}).status, Status::kBusy);

    const std::string body = agenttest::RandomBytes(300000, 7);
    WriteFile(send_ / "up.bin", body);
    // The fixture leaves the terminal's folder empty, so this put also has to bring the folder
    // "in" into being.
    ASSERT_TRUE(c.PutFile((send_ / "up.bin").string(), "\\in\\up.bin", 1, 1).ok());
    ASSERT_EQ(Result(events_.WaitFor(id, "OnProcedureCompleted")), HXCOMM_OK);
    EXPECT_TRUE(ReadFile(root_ / "in" / "up.bin") == body);
    ASSERT_GE(events_.Count("OnFileTransProgress"), 1u);

    // The recorder never forgets events, so the progress of the get shows only as growth over this
    // count.
    const size_t progress_before = events_.Count("OnFileTransProgress");
    ASSERT_TRUE(c.GetFile("\\in\\up.bin", (recv_ / "down.bin").string()).ok());
    ASSERT_EQ(Result(events_.WaitFor(id, "OnProcedureCompleted")), HXCOMM_OK);
    EXPECT_TRUE(ReadFile(recv_ / "down.bin") == body);
    EXPECT_GT(events_.Count("OnFileTransProgress"), progress_before);

    ASSERT_TRUE(c.FindFile("\\in\\").ok());
    // The argument of OnFileFound is the number of entries found, not a result code, hence 1 for
    // success here.
    ASSERT_EQ(Result(events_.WaitFor(id, "OnFileFound")), 1);
    const auto entry = c.FindFileNext();
    ASSERT_TRUE(entry.ok());
    EXPECT_TRUE(entry.value.result);
    EXPECT_EQ(entry.value.attribute, 2);
    EXPECT_EQ(entry.value.filesize, body.size());
    EXPECT_EQ(entry.value.filename, "\\in\\up.bin");
    EXPECT_TRUE(entry.value.filestamp.has_value());
    const auto end = c.FindFileNext();
    EXPECT_FALSE(end.value.result);
    // Past the last entry the result turns false while the attribute still reads 2, so callers
    // must test the result and not the attribute.
    EXPECT_EQ(end.value.attribute, 2);

    // A size past 4 GiB comes whole (a sparse file costs no space).
    constexpr uint64_t kBig = (5ULL << 30) + 3;
    fs::create_directories(root_ / "big");
    { std::ofstream(root_ / "big" / "sparse.bin"); }
    // Growing the empty file sets its length without writing data.
    fs::resize_file(root_ / "big" / "sparse.bin", kBig);
    ASSERT_TRUE(c.FindFile("\\big\\").ok());
    ASSERT_EQ(Result(events_.WaitFor(id, "OnFileFound")), 1);
    // kBig is 5368709123. Cut to 32 bits it would read 1073741827, so equality proves the full
    // width.
    EXPECT_EQ(c.FindFileNext().value.filesize, kBig);

    ASSERT_TRUE(c.RenameFile("\\in\\up.bin", "\\in\\moved.bin").ok());
    ASSERT_EQ(Result(events_.WaitFor(id, "OnProcedureCompleted")), HXCOMM_OK);
    EXPECT_TRUE(fs::exists(root_ / "in" / "moved.bin"));
    ASSERT_TRUE(c.RemoveFile("\\in\\moved.bin").ok());
    ASSERT_EQ(Result(events_.WaitFor(id, "OnProcedureCompleted")), HXCOMM_OK);
    EXPECT_FALSE(fs::exists(root_ / "in" / "moved.bin"));

    ASSERT_TRUE(c.SetConnect(false).ok());
    EXPECT_TRUE(c.Connect().value) << "false only when the disconnect event runs";
    ASSERT_EQ(Result(events_.WaitFor(id, "OnDisconnected")), HXCOMM_OK);
    EXPECT_FALSE(c.Connect().value);
    // Settings can be changed again once the disconnect event has run.
    EXPECT_TRUE(c.SetPortNo(1).ok());
}

// Closing a connected client ends its agent: the terminal takes the next client's call.
TEST_F(ObjectsClientTest, CloseWhileConnectedFreesTheTerminal) {
    Terminal term(root_, "TERMCLOSE", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    Client first;
    Aim(first, HXCOMM_CRADLE_SOCK, term.port());
    ASSERT_TRUE(first.SetConnect(true).ok());
    ASSERT_EQ(Result(events_.WaitFor(first.ObjectId(), "OnConnected")), HXCOMM_OK);
    // Its completion is deliberately not awaited, so the request may still be under way or its
    // event queued when Close comes.
    ASSERT_TRUE(first.RemoveFile("\\none").ok());
    ASSERT_TRUE(first.Close().ok());
    EXPECT_EQ(first.Connect().outcome.status, Status::kClosed);
    // Runs whatever is still queued without waiting; otherwise the count below would be 0 merely
    // because nothing was pumped.
    events_.PumpNow();
    EXPECT_EQ(events_.Count("OnProcedureCompleted"), 0u) << "a closed object raises nothing";

    Client second;
    Aim(second, HXCOMM_CRADLE_SOCK, term.port());
    ASSERT_TRUE(second.SetConnect(true).ok());
    EXPECT_EQ(Result(events_.WaitFor(second.ObjectId(), "OnConnected")), HXCOMM_OK);
}

// Nobody listens: the connect event carries the error, Connect stays true until it is set
// false, which raises the disconnect event.
TEST_F(ObjectsClientTest, ClosedPortKeepsConnectUntilSetFalse) {
    Client c;
    Aim(c, HXCOMM_CRADLE_SOCK, agenttest::FreePort());
    // Shortens the 10 s set by Aim, as this connection is bound to fail.
    ASSERT_TRUE(c.SetTimeOut(3).ok());
    ASSERT_TRUE(c.SetConnect(true).ok());
    const auto connected = events_.WaitFor(c.ObjectId(), "OnConnected");
    // Needed before the next check: Result gives -1000 for a missing event, which would also
    // differ from HXCOMM_OK.
    ASSERT_TRUE(connected);
    EXPECT_NE(Result(connected), HXCOMM_OK);
    EXPECT_TRUE(c.Connect().value);
    // A failed connection still locks the settings, because the lock follows Connect and not the
    // link.
    EXPECT_EQ(c.SetPortNo(1).status, Status::kBusy);
    ASSERT_TRUE(c.SetConnect(false).ok());
    EXPECT_TRUE(events_.WaitFor(c.ObjectId(), "OnDisconnected"));
    EXPECT_FALSE(c.Connect().value);
}

}  // namespace
}  // namespace objtest
