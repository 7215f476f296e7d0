// Argument, handle and state checks of every exported function, in that order, without a
// terminal: nothing here starts an agent.
#include <gtest/gtest.h>
#include <hxcomm.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "capi_fixture.h"
#include "platform/msg_api.h"

namespace capitest {
namespace {

// One exported function, called with a handle and a time-out (ignored where it takes none).
struct Row {
    // Goes into the failure messages, and picks out the Connect row that the idle-handle test has
    // to skip.
    const char* name;
    std::function<int(HXCOMM_HANDLE, int)> call;
    bool takes_timeout;
    // The value in the Connect row is a filler, since that call is never made on an idle handle.
    int on_idle;  // the result on a handle that has no connection
};

// Valid-looking paths, so only the checks before them decide.
const std::vector<Row>& Rows() {
    // Static, so the lambdas can use these records without capturing them and the pointers stay
    // valid for the whole run.
    static HXCOMM_HTInfo ht{};
    static HXCOMM_Param param{};
    static HXCOMM_FileInfo info{};
    static int count = 0;
    static const std::vector<Row> rows = {
        {"Connect", [](HXCOMM_HANDLE h, int t) { return hxcommConnect(h, t); }, true, 0},
        {"Disconnect", [](HXCOMM_HANDLE h, int t) { return hxcommDisconnect(h, t); }, true,
         HXCOMM_NOTCONNECT},
        {"PutFile",
         [](HXCOMM_HANDLE h, int t) { return hxcommPutFile(h, "/tmp/a.txt", "\\a.txt", t, 1, 1); },
         true, HXCOMM_NOTCONNECT},
        {"GetFile", [](HXCOMM_HANDLE h, int t) { return hxcommGetFile(h, "\\a.txt", "a.txt", t); },
         true, HXCOMM_NOTCONNECT},
        {"FindFile", [](HXCOMM_HANDLE h, int t) { return hxcommFindFile(h, "\\", &count, t); },
         true, HXCOMM_NOTCONNECT},
        {"RenameFile",
         [](HXCOMM_HANDLE h, int t) { return hxcommRenameFile(h, "\\a.txt", "\\b.txt", t); }, true,
         HXCOMM_NOTCONNECT},
        {"RemoveFile", [](HXCOMM_HANDLE h, int t) { return hxcommRemoveFile(h, "\\a.txt", t); },
         true, HXCOMM_NOTCONNECT},
        // No state check: the proxy finds no agent to ask.
        {"StopRemoteServer",
         [](HXCOMM_HANDLE h, int t) { return hxcommStopRemoteServer(h, HXCOMM_OK, t); }, true,
         HXCOMM_NOTCONNECT},
        {"FindFileNext", [](HXCOMM_HANDLE h, int) { return hxcommFindFileNext(h, &info); }, false,
         HXCOMM_NOTCONNECT},
        {"Cancel", [](HXCOMM_HANDLE h, int) { return hxcommCancel(h); }, false, HXCOMM_NOTCONNECT},
        {"IsConnect", [](HXCOMM_HANDLE h, int) { return hxcommIsConnect(h); }, false, 0},
        {"StopListening", [](HXCOMM_HANDLE h, int) { return hxcommStopListening(h); }, false,
         HXCOMM_NOTCONNECT},
        {"GetHTInfo", [](HXCOMM_HANDLE h, int) { return hxcommGetHTInfo(h, &ht, &param); }, false,
         HXCOMM_OK},
    };
    return rows;
}

class CapiArgumentsTest : public CapiTest {
  protected:
    // A handle for a TCP port nobody serves; never connected here.
    HXCOMM_HANDLE Idle() {
        // Creating a handle opens no connection, so the port is never contacted. The caller has to
        // close the handle.
        HXCOMM_HTInfo ht = TcpPort(HXCOMM_CRADLE_SOCK, 9);
        HXCOMM_Param param = Param();
        return hxcommCreateHTHandle(&ht, &param);
    }
};

TEST_F(CapiArgumentsTest, TimeoutOutsideOneToFiftyIsRefusedBeforeTheHandle) {
    const HXCOMM_HANDLE idle = Idle();
    ASSERT_NE(idle, 0u);
    for (const Row& row : Rows()) {
        if (!row.takes_timeout) continue;
        // 0 and 51 lie just outside the accepted range; -1 and 1000 are further away.
        for (const int t : {0, 51, -1, 1000}) {
            // A null, an unknown and a valid handle must all give the same answer, which shows
            // that the time-out is checked before the handle is looked up.
            for (const HXCOMM_HANDLE h : {HXCOMM_HANDLE{0}, HXCOMM_HANDLE{0x7fffffff}, idle}) {
                EXPECT_EQ(row.call(h, t), HXCOMM_INCOMPLETE) << row.name << " timeout " << t;
            }
        }
    }
    EXPECT_EQ(hxcommCloseHTHandle(idle), 1);
}

TEST_F(CapiArgumentsTest, UnknownHandleIsNotInitialised) {
    // A handle that was closed is as unknown as one that never was.
    const HXCOMM_HANDLE closed = Idle();
    ASSERT_NE(closed, 0u);
    ASSERT_EQ(hxcommCloseHTHandle(closed), 1);
    for (const Row& row : Rows()) {
        // The time-out of 1 below is valid, so the handle alone decides the result.
        for (const HXCOMM_HANDLE h : {HXCOMM_HANDLE{0}, closed, HXCOMM_HANDLE{0xffffffff}}) {
            EXPECT_EQ(row.call(h, 1), HXCOMM_NOTINITIALISED) << row.name << " handle " << h;
        }
    }
    // Listen has no row in the table, so its handle check is made here.
    EXPECT_EQ(hxcommListen(0), HXCOMM_NOTINITIALISED);
    EXPECT_EQ(hxcommListen(closed), HXCOMM_NOTINITIALISED);
}

TEST_F(CapiArgumentsTest, HandleWithoutConnectionAnswersWithoutStartingAnything) {
    const HXCOMM_HANDLE idle = Idle();
    ASSERT_NE(idle, 0u);
    for (const Row& row : Rows()) {
        // The table's value for Connect is not used, because a valid handle and time-out would get
        // past every check.
        if (std::string(row.name) == "Connect") continue;  // would start an agent
        // Both ends of the accepted time-out range.
        for (const int t : {1, 50}) {
            EXPECT_EQ(row.call(idle, t), row.on_idle) << row.name << " timeout " << t;
        }
    }
    // Path arguments are looked at only on a connected handle.
    EXPECT_EQ(hxcommPutFile(idle, nullptr, nullptr, 5, 1, 1), HXCOMM_NOTCONNECT);
    // A null or malformed path still yields HXCOMM_NOTCONNECT, so the connection state is checked
    // before the arguments.
    EXPECT_EQ(hxcommGetFile(idle, "bad*name", nullptr, 5), HXCOMM_NOTCONNECT);
    EXPECT_EQ(hxcommFindFile(idle, nullptr, nullptr, 5), HXCOMM_NOTCONNECT);
    EXPECT_EQ(hxcommFindFileNext(idle, nullptr), HXCOMM_NOTCONNECT);
    EXPECT_EQ(hxcommCloseHTHandle(idle), 1);
}

TEST_F(CapiArgumentsTest, CreateNeedsBothRecordsAndAnExistingWindow) {
    HXCOMM_HTInfo ht = TcpPort(HXCOMM_CRADLE_SOCK, 9);
    HXCOMM_Param param = Param();
    EXPECT_EQ(hxcommCreateHTHandle(nullptr, &param), 0u);
    EXPECT_EQ(hxcommCreateHTHandle(&ht, nullptr), 0u);
    EXPECT_EQ(hxcommCreateHTHandle(nullptr, nullptr), 0u);

    // A window id that names no window.
    const plat::msg::HWND gone = plat::msg::CreateWindow("CapiGone", "", plat::msg::DefWindowProc);
    // The window has to exist first: destroying a real one gives an id that was valid and now
    // names nothing.
    ASSERT_NE(gone, 0u);
    ASSERT_TRUE(plat::msg::DestroyWindow(gone));
    param.hwnd = gone;
    EXPECT_EQ(hxcommCreateHTHandle(&ht, &param), 0u);

    agenttest::EventWindow events;
    // The same records with a live window succeed, so the refusal above came from the window
    // alone.
    param.hwnd = events.hwnd();
    const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiArgumentsTest, HandlesAreDistinctIdsAndCloseOnce) {
    std::vector<HXCOMM_HANDLE> handles;
    for (int i = 0; i < 20; ++i) {
        const HXCOMM_HANDLE h = Idle();
        ASSERT_NE(h, 0u);
        // Compares each new id with all earlier ones while those handles are still open.
        for (const HXCOMM_HANDLE other : handles) EXPECT_NE(h, other);
        handles.push_back(h);
    }
    for (const HXCOMM_HANDLE h : handles) EXPECT_EQ(hxcommCloseHTHandle(h), 1);
    // The second close finds nothing and returns 0, so closing twice is harmless and can be
    // detected.
    for (const HXCOMM_HANDLE h : handles) EXPECT_EQ(hxcommCloseHTHandle(h), 0);
    EXPECT_EQ(hxcommCloseHTHandle(0), 0);
    // A closed id is not handed out again at once.
    const HXCOMM_HANDLE next = Idle();
    // If an id came back right away, a stale copy kept by a caller would address the new handle.
    for (const HXCOMM_HANDLE h : handles) EXPECT_NE(next, h);
    EXPECT_EQ(hxcommCloseHTHandle(next), 1);
}

TEST_F(CapiArgumentsTest, InformationComesBackAsGiven) {
    HXCOMM_HTInfo ht = TcpPort(HXCOMM_CRADLE_SOCK, 4711);
    // The terminal name is not taken from the caller; it must read back empty until there is a
    // connection.
    std::strcpy(ht.term_name, "ignored");
    // An unusual value that shows the field is carried through unchanged.
    ht.reserved = -1234;
    HXCOMM_Param param = Param();
    param.message = 0x1234;
    param.show_dialog = 7;
    param.time_set = 1;
    const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
    ASSERT_NE(h, 0u);
    // The caller's records are copies: changing them later changes nothing.
    ht.port_no = 1;
    param.message = 0;

    // At least one of the two output records is needed; the calls below show that either one alone
    // is enough.
    EXPECT_EQ(hxcommGetHTInfo(h, nullptr, nullptr), HXCOMM_INCOMPLETE);
    HXCOMM_HTInfo got{};
    HXCOMM_Param got_param{};
    ASSERT_EQ(hxcommGetHTInfo(h, &got, nullptr), HXCOMM_OK);
    EXPECT_EQ(got.cradle_type, HXCOMM_CRADLE_SOCK);
    EXPECT_EQ(got.port_no, 4711);
    EXPECT_STREQ(got.ip_address, "127.0.0.1");
    EXPECT_STREQ(got.term_name, "") << "no connection yet, so no terminal name";
    EXPECT_EQ(got.reserved, -1234);
    ASSERT_EQ(hxcommGetHTInfo(h, nullptr, &got_param), HXCOMM_OK);
    EXPECT_EQ(got_param.message, 0x1234u);
    EXPECT_EQ(got_param.show_dialog, 7);
    EXPECT_EQ(got_param.time_set, 1);
    // The folders were filled in by Param() from the fixture's own paths.
    EXPECT_STREQ(got_param.send_folder, send_.c_str());
    EXPECT_STREQ(got_param.recv_folder, recv_.c_str());
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiArgumentsTest, VersionText) {
    EXPECT_STREQ(hxcommGetVersion(), "1.3.2.0");
}

TEST_F(CapiArgumentsTest, SearchArguments) {
    // -1 is a value no search would report, so the later checks show that refused calls leave the
    // output untouched.
    int count = -1;
    EXPECT_EQ(hxcommSearchCradle(2, &count), HXCOMM_INCOMPLETE);
    EXPECT_EQ(hxcommSearchCradle(0, &count), HXCOMM_INCOMPLETE);
    // The cradle type is valid here, so the missing count is what gets refused.
    EXPECT_EQ(hxcommSearchCradle(SEARCH_CRADLE_VCOM, nullptr), HXCOMM_INCOMPLETE);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(hxcommGetCradleNext(nullptr), 0);

    // Valid type, but neither a window nor a count to receive the result.
    EXPECT_EQ(hxcommSearchHT(0, 0, SEARCH_CRADLE_VCOM, nullptr), HXCOMM_INCOMPLETE);
    EXPECT_EQ(hxcommSearchHT(0, 0, 2, &count), HXCOMM_INCOMPLETE);
    agenttest::EventWindow events;
    // A live window does not help when the type is 0 and there is no count.
    EXPECT_EQ(hxcommSearchHT(events.hwnd(), 0x500, 0, nullptr), HXCOMM_INCOMPLETE);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(hxcommGetHTNext(nullptr), 0);
}

}  // namespace
}  // namespace capitest
