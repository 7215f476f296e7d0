// Whole runs through the C interface against the terminal simulator over TCP: synchronous,
// with window notifications, a cancel from a second thread, and listening for a calling
// terminal.
#include <gtest/gtest.h>
#include <hxcomm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "capi_fixture.h"

namespace capitest {
namespace {

using namespace std::chrono_literals;
using agenttest::EventWindow;
using agenttest::Names;
using agenttest::Process;
using agenttest::RandomBytes;
using agenttest::ReadFile;
using agenttest::Terminal;
using agenttest::WriteFile;

// The names of a listing read with FindFileNext; the count FindFile gave must match them.
std::vector<std::string> List(HXCOMM_HANDLE h, const char* pattern, HXCOMM_RESULT* r) {
    // A count still at -1 after the call is compared as 0 below, so a listing that was refused
    // passes here when it also yields no names. The caller gets the result of hxcommFindFile
    // through `r` and judges it there.
    int count = -1;
    *r = hxcommFindFile(h, pattern, &count, 10);
    std::vector<std::string> names;
    HXCOMM_FileInfo e{};
    // Kept outside the loop because the loop stops at any result but HXCOMM_OK. The check after it
    // tells the regular end, HXCOMM_FILENOTFOUND, from a read that broke off.
    HXCOMM_RESULT next;
    while ((next = hxcommFindFileNext(h, &e)) == HXCOMM_OK) names.emplace_back(e.filename);
    EXPECT_EQ(next, HXCOMM_FILENOTFOUND) << "the end of a listing";
    EXPECT_EQ(static_cast<size_t>(std::max(count, 0)), names.size());
    return names;
}

// Tests that pass no window get the outcome as the return value of the call. Those that pass an
// EventWindow get HXCOMM_WOULDBLOCK from connect and from the requests, and must pump messages
// until the matching event brings the outcome.
class CapiTcpTest : public CapiTest {
  protected:
    // Makes an idle handle to the simulator's port; the test connects and closes it. Both records
    // are locals that end with this call, so the handle has to work without them afterwards.
    HXCOMM_HANDLE Handle(const Terminal& term, HXCOMM_HWND hwnd = 0) {
        HXCOMM_HTInfo ht = TcpPort(HXCOMM_CRADLE_SOCK, term.port());
        HXCOMM_Param param = Param(hwnd, EventWindow::kMessage);
        return hxcommCreateHTHandle(&ht, &param);
    }
};

// One session in which the steps build on each other: the put makes the file that the listing, the
// renames and the remove then work on. Moving a step changes what the later ones find.
TEST_F(CapiTcpTest, SynchronousRun) {
    Terminal term(root_, "TERMSYNC", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    const std::string body = RandomBytes(120000, 3);
    WriteFile(send_ / "up.bin", body);
    WriteFile(root_ / "down" / "d.txt", "from the terminal");

    const HXCOMM_HANDLE h = Handle(term);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(hxcommIsConnect(h), 0);
    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_OK) << term.Err();
    EXPECT_EQ(hxcommIsConnect(h), 1);
    EXPECT_EQ(hxcommConnect(h, 10), HXCOMM_INUSE) << "a second connect on a connected handle";
    EXPECT_EQ(hxcommListen(h), HXCOMM_INUSE);
    EXPECT_EQ(hxcommCancel(h), HXCOMM_INCOMPLETE) << "nothing runs";
    HXCOMM_HTInfo info{};
    ASSERT_EQ(hxcommGetHTInfo(h, &info, nullptr), HXCOMM_OK);
    EXPECT_STREQ(info.term_name, "TERMSYNC");

    // The test makes no folder `in`, so the put has to bring it into being. The fifth argument is
    // 1 here and 0 in the repeat below, which is refused because the file is already there.
    EXPECT_EQ(hxcommPutFile(h, (send_ / "up.bin").c_str(), "\\in\\up.bin", 10, 1, 1), HXCOMM_OK);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary bodies of 120000
    // bytes.
    EXPECT_TRUE(ReadFile(root_ / "in" / "up.bin") == body);
    EXPECT_EQ(hxcommPutFile(h, (send_ / "up.bin").c_str(), "\\in\\up.bin", 10, 0, 1),
              HXCOMM_NOTOVERWRITE);

    HXCOMM_RESULT r;
    EXPECT_EQ(List(h, "\\in\\", &r), std::vector<std::string>{"\\in\\up.bin"});
    EXPECT_EQ(r, HXCOMM_OK);

    // A bare local name lands in the receive folder given when the handle was created.
    EXPECT_EQ(hxcommGetFile(h, "\\down\\d.txt", "got.txt", 10), HXCOMM_OK);
    EXPECT_EQ(ReadFile(recv_ / "got.txt"), "from the terminal");
    // Without a local name the file keeps its own.
    EXPECT_EQ(hxcommGetFile(h, "\\down\\d.txt", nullptr, 10), HXCOMM_OK);
    EXPECT_EQ(ReadFile(recv_ / "d.txt"), "from the terminal");
    EXPECT_EQ(hxcommGetFile(h, "\\down\\none.txt", "x.txt", 10), HXCOMM_FILENOTFOUND);

    EXPECT_EQ(hxcommRenameFile(h, "\\in\\up.bin", "\\in\\UP.BIN", 10), HXCOMM_INCOMPLETE)
        << "names that differ only in case";
    // Starts from the old name again, so it also shows that the refused rename left the file where
    // it was.
    EXPECT_EQ(hxcommRenameFile(h, "\\in\\up.bin", "\\in\\moved.bin", 10), HXCOMM_OK);
    EXPECT_EQ(Names(root_ / "in"), std::vector<std::string>{"moved.bin"});
    EXPECT_EQ(hxcommRemoveFile(h, "\\in\\moved.bin", 10), HXCOMM_OK);
    EXPECT_TRUE(Names(root_ / "in").empty());

    // The session survives every refused path.
    EXPECT_EQ(hxcommIsConnect(h), 1);
    EXPECT_EQ(hxcommDisconnect(h, 10), HXCOMM_OK);
    EXPECT_EQ(hxcommIsConnect(h), 0);
    // An idle handle has nothing to disconnect and says so; the repeat does not count as a
    // success.
    EXPECT_EQ(hxcommDisconnect(h, 10), HXCOMM_NOTCONNECT);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

// The window is what makes the two outcomes distinct: a path that passes the check gives
// HXCOMM_WOULDBLOCK even if the terminal later finds no such file, so the result of the call
// speaks of the path alone.
TEST_F(CapiTcpTest, PathsAreCheckedOnAConnectedHandle) {
    Terminal term(root_, "TERMPATH", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    WriteFile(send_ / "a.txt", "a");
    // With notifications, a path that goes out answers HXCOMM_WOULDBLOCK at once, and one refused
    // here HXCOMM_INCOMPLETE, whatever the terminal would have said.
    EventWindow events;
    const HXCOMM_HANDLE h = Handle(term, events.hwnd());
    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(HXCOMM_EV_CONNECT, HXCOMM_OK, 10s)) << term.Err();
    // A local file that exists, so a refused put below can be put down to the terminal's path.
    const std::string local = (send_ / "a.txt").string();

    // 259 characters in short folder names (a file system keeps names to 255 bytes).
    std::string longest;
    while (longest.size() < 259) longest += longest.size() % 10 == 0 ? '\\' : 'x';
    // The loop sets a backslash at indexes 0, 10 and so on to 250, so the last part, indexes 251
    // to 258, has 8 characters. One more makes 260 in all and a last part of 9, no longer than the
    // others: the total length is what gets it refused.
    const std::string too_long = longest + "x";
    struct Case {
        std::string path;
        bool ok;
    };
    // A colon passes after a drive letter, as in A:\drive.txt, but not inside a name or doubled at
    // the start.
    const std::vector<Case> cases = {
        {"\\ok.txt", true}, {"A:\\drive.txt", true}, {longest, true},  {too_long, false},
        {"", false},        {"\\a:b.txt", false},    {"\\a<b", false}, {"\\a>b", false},
        {"\\a?b", false},   {"\\a*b", false},        {"\\a|b", false}, {"\\a\"b", false},
        {"::\\x", false},
    };
    for (const Case& c : cases) {
        const HXCOMM_RESULT r = hxcommRemoveFile(h, c.path.c_str(), 10);
        if (c.ok) {
            EXPECT_EQ(r, HXCOMM_WOULDBLOCK) << c.path;
            // Read before pumping, so the event of this remove brings the count to exactly `done`.
            // Waiting for it ends the request before the next case starts one. The result in the
            // event is not checked, since these files need not exist.
            const size_t done = events.Count(HXCOMM_EV_REQUEST) + 1;
            EXPECT_TRUE(
                agenttest::PumpUntil([&] { return events.Count(HXCOMM_EV_REQUEST) == done; }, 10s));
        } else {
            EXPECT_EQ(r, HXCOMM_INCOMPLETE) << c.path;
            EXPECT_EQ(hxcommPutFile(h, local.c_str(), c.path.c_str(), 10, 1, 1), HXCOMM_INCOMPLETE)
                << c.path;
            EXPECT_EQ(hxcommGetFile(h, c.path.c_str(), "x.txt", 10), HXCOMM_INCOMPLETE) << c.path;
        }
    }
    // The handle is still connected here, so these answers come from the arguments and not from a
    // missing session, which would give HXCOMM_NOTCONNECT.
    EXPECT_EQ(hxcommPutFile(h, nullptr, "\\x", 10, 1, 1), HXCOMM_INCOMPLETE);
    EXPECT_EQ(hxcommPutFile(h, local.c_str(), nullptr, 10, 1, 1), HXCOMM_INCOMPLETE);
    EXPECT_EQ(hxcommGetFile(h, nullptr, "x", 10), HXCOMM_INCOMPLETE);
    // The terminal's path is valid here; the local name is what gets refused.
    EXPECT_EQ(hxcommGetFile(h, "\\a.txt", "bad|local", 10), HXCOMM_INCOMPLETE);
    EXPECT_EQ(hxcommFindFile(h, nullptr, nullptr, 10), HXCOMM_INCOMPLETE);
    EXPECT_EQ(hxcommRenameFile(h, "\\a", nullptr, 10), HXCOMM_INCOMPLETE);
    EXPECT_EQ(hxcommFindFileNext(h, nullptr), HXCOMM_INCOMPLETE);
    EXPECT_EQ(hxcommIsConnect(h), 1);
    // Closed without a disconnect first; closing a connected handle is allowed and returns 1 as
    // well.
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

// The empty pattern asks with "\\Windows\\kernel.dll\\", which continues a listing longer than
// one piece of 1000 entries.
TEST_F(CapiTcpTest, EmptyPatternContinuesALongListing) {
    Terminal term(root_, "TERMEMPTY", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    fs::create_directories(root_ / "many");
    // Four digits with leading zeros make the order by name the order by number, so f0999 ends the
    // first piece and f1000 begins the second.
    for (int i = 0; i < 1500; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d", i);
        std::ofstream(root_ / "many" / name) << i;
    }
    const HXCOMM_HANDLE h = Handle(term);
    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_OK) << term.Err();
    HXCOMM_RESULT r;
    const std::vector<std::string> first = List(h, "\\many\\", &r);
    EXPECT_EQ(r, HXCOMM_OK);
    // A fatal check, because front() and back() below must not run on an empty vector.
    ASSERT_EQ(first.size(), 1000u);
    // Has to follow the first listing on the same handle with no other request between, as the
    // pattern names no folder of its own. The remaining 1500 - 1000 = 500 entries start at f1000
    // and end at f1499, so nothing is repeated or lost at the seam.
    const std::vector<std::string> rest = List(h, "", &r);
    EXPECT_EQ(r, HXCOMM_OK);
    ASSERT_EQ(rest.size(), 500u);
    EXPECT_EQ(first.front(), "\\many\\f0000");
    EXPECT_EQ(rest.front(), "\\many\\f1000");
    EXPECT_EQ(rest.back(), "\\many\\f1499");
    EXPECT_EQ(hxcommDisconnect(h, 10), HXCOMM_OK);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiTcpTest, WindowNotificationsReportEachRequest) {
    Terminal term(root_, "TERMASYNC", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    const std::string body = RandomBytes(150000, 5);
    WriteFile(send_ / "a.bin", body);
    WriteFile(root_ / "b.txt", "bee");
    EventWindow events;
    const HXCOMM_HANDLE h = Handle(term, events.hwnd());
    ASSERT_NE(h, 0u);

    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(HXCOMM_EV_CONNECT, 10s));
    EXPECT_EQ(events.Count(HXCOMM_EV_CONNECT, HXCOMM_OK), 1u);
    EXPECT_EQ(hxcommIsConnect(h), 1);

    ASSERT_EQ(hxcommPutFile(h, (send_ / "a.bin").c_str(), "\\a.bin", 10, 1, 1), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(HXCOMM_EV_REQUEST, 10s));
    EXPECT_EQ(events.Count(HXCOMM_EV_REQUEST, HXCOMM_OK), 1u);
    EXPECT_TRUE(ReadFile(root_ / "a.bin") == body);
    // Takes the largest size among the records with status 0 instead of the last one, so the check
    // does not hang on which record came last.
    uint64_t most = 0;
    for (const HXCOMM_TransProgress& p : events.progress()) {
        if (p.status == 0) most = std::max<uint64_t>(most, p.trans_size);
    }
    EXPECT_EQ(most, body.size()) << "progress up to the whole file";

    int count = -1;
    // With a window the count is 0 at this point, as no entry has arrived yet. The real number
    // comes as the result in the listing event: 2, for b.txt and the a.bin just put.
    ASSERT_EQ(hxcommFindFile(h, "\\", &count, 10), HXCOMM_WOULDBLOCK);
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(events.WaitFor(HXCOMM_EV_LISTING, 10s));
    EXPECT_EQ(events.Count(HXCOMM_EV_LISTING, 2), 1u) << "the number of entries";
    std::vector<std::string> names;
    HXCOMM_FileInfo e{};
    while (hxcommFindFileNext(h, &e) == HXCOMM_OK) names.emplace_back(e.filename);
    // Sorted because this test does not depend on the order in which the terminal lists its
    // folder.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"\\a.bin", "\\b.txt"}));

    ASSERT_EQ(hxcommGetFile(h, "\\b.txt", nullptr, 10), HXCOMM_WOULDBLOCK);
    // The put has already left one request event, so the wait is for a total of 2, and of 3 after
    // the remove. Waiting for just any request event could be met by the old one.
    ASSERT_TRUE(agenttest::PumpUntil([&] { return events.Count(HXCOMM_EV_REQUEST) == 2; }, 10s));
    EXPECT_EQ(ReadFile(recv_ / "b.txt"), "bee");
    ASSERT_EQ(hxcommRemoveFile(h, "\\none", 10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(agenttest::PumpUntil([&] { return events.Count(HXCOMM_EV_REQUEST) == 3; }, 10s));
    EXPECT_EQ(events.Count(HXCOMM_EV_REQUEST, HXCOMM_FILENOTFOUND), 1u);

    ASSERT_EQ(hxcommDisconnect(h, 10), HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(events.WaitFor(HXCOMM_EV_DISCONNECT, 10s));
    EXPECT_EQ(events.Count(HXCOMM_EV_DISCONNECT, HXCOMM_OK), 1u);
    // In order: connect 4, put 6, listing 7, get 6, remove 6, disconnect 5. The failed remove
    // reports with the same code as the others; its result alone differs.
    EXPECT_EQ(events.Codes(), (std::vector<uint64_t>{4, 6, 7, 6, 6, 5}));
    EXPECT_EQ(hxcommIsConnect(h), 0);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiTcpTest, CancelFromASecondThreadEndsALongPut) {
    Terminal term(root_, "TERMCANCEL", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    // 40 << 20 is 41943040 bytes, enough to keep the put running while the second thread gets its
    // cancel in.
    WriteFile(send_ / "big.bin", RandomBytes(40 << 20, 9));
    const HXCOMM_HANDLE h = Handle(term);
    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_OK) << term.Err();

    // The canceller asks until a request runs: before that the handle is idle.
    std::atomic<HXCOMM_RESULT> canceled{HXCOMM_INCOMPLETE};
    std::atomic<bool> stop{false};
    // Polls every millisecond and ends at the first answer other than HXCOMM_INCOMPLETE, which it
    // keeps for the check after the join.
    std::thread canceller([&] {
        while (!stop) {
            const HXCOMM_RESULT r = hxcommCancel(h);
            if (r != HXCOMM_INCOMPLETE) {
                canceled = r;
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    const HXCOMM_RESULT r = hxcommPutFile(h, (send_ / "big.bin").c_str(), "\\big.bin", 30, 1, 1);
    // Ends the polling if the put returned before a cancel got through; without it the join would
    // wait for ever.
    stop = true;
    canceller.join();
    EXPECT_EQ(canceled.load(), HXCOMM_OK);
    EXPECT_EQ(r, HXCOMM_CANCELED);
    // A cancelled put leaves no partial file at the terminal.
    EXPECT_FALSE(fs::exists(root_ / "big.bin"));

    // The cancel ended the request and not the session: the same handle puts again without a new
    // connect.
    WriteFile(send_ / "small.txt", "small");
    EXPECT_EQ(hxcommPutFile(h, (send_ / "small.txt").c_str(), "\\small.txt", 10, 1, 1), HXCOMM_OK);
    EXPECT_EQ(ReadFile(root_ / "small.txt"), "small");
    EXPECT_EQ(hxcommDisconnect(h, 10), HXCOMM_OK);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiTcpTest, ConnectToNobodyFailsAndLeavesTheHandleIdle) {
    const int port = agenttest::FreePort();
    HXCOMM_HTInfo ht = TcpPort(HXCOMM_CRADLE_SOCK, port);
    HXCOMM_Param param = Param();
    const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
    // The exact error is left open. It must be a failure, and not HXCOMM_WOULDBLOCK, since without
    // a window the call itself has to give the outcome.
    const HXCOMM_RESULT r = hxcommConnect(h, 2);
    EXPECT_NE(r, HXCOMM_OK);
    EXPECT_NE(r, HXCOMM_WOULDBLOCK);
    EXPECT_EQ(hxcommIsConnect(h), 0);
    EXPECT_EQ(hxcommPutFile(h, "/x", "\\x", 5, 1, 1), HXCOMM_NOTCONNECT);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

// Here the roles are turned round: the handle waits and the simulator calls in as a process of its
// own, first to put a file and then to get one.
TEST_F(CapiTcpTest, ListenServesACallingTerminal) {
    const int port = agenttest::FreePort();
    EventWindow events;
    HXCOMM_HTInfo ht = TcpPort(HXCOMM_CRADLE_SOCKSV, port);
    HXCOMM_Param param = Param(events.hwnd(), EventWindow::kMessage);
    const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
    ASSERT_NE(h, 0u);
    WriteFile(send_ / "for_terminal.txt", "served");

    ASSERT_EQ(hxcommListen(h), HXCOMM_OK);
    ASSERT_TRUE(events.WaitFor(HXCOMM_EV_LISTEN_STARTED, 10s));
    // The event alone is not taken as proof that the port can be reached. Probing in slices of 20
    // ms lets messages be pumped in between.
    ASSERT_TRUE(agenttest::PumpUntil([&] { return agenttest::WaitListening(port, 20ms); }, 10s));

    const std::string body = RandomBytes(50000, 13);
    WriteFile(dir_.path() / "call.bin", body);
    Process call("hxrterm",
                 {"call", "tcp:127.0.0.1:" + std::to_string(port), "--name", "CALLER", "put",
                  (dir_.path() / "call.bin").string(), "\\in\\call.bin"},
                 dir_.path(), "call");
    EXPECT_EQ(call.Wait(30s, true), 0) << call.Err();
    // What a caller puts lands below the receive folder, with the folder part of its path kept.
    EXPECT_TRUE(ReadFile(recv_ / "in" / "call.bin") == body);
    ASSERT_TRUE(events.WaitFor(HXCOMM_EV_LISTEN_ENDED, HXCOMM_OK, 10s));
    EXPECT_EQ(events.Count(HXCOMM_EV_ACCEPTED), 1u);

    // hxcommListen is not called a second time: the handle starts listening again by itself after
    // a session. The second caller has to wait for that start, or it could find nobody at the
    // port.
    ASSERT_TRUE(
        agenttest::PumpUntil([&] { return events.Count(HXCOMM_EV_LISTEN_STARTED) == 2; }, 10s));
    Process get("hxrterm",
                {"call", "tcp:127.0.0.1:" + std::to_string(port), "--name", "CALLER", "get",
                 "for_terminal.txt", (dir_.path() / "fetched.txt").string()},
                dir_.path(), "get");
    EXPECT_EQ(get.Wait(30s, true), 0) << get.Err();
    // A caller's get is served from the send folder, where the test put the file before listening.
    EXPECT_EQ(ReadFile(dir_.path() / "fetched.txt"), "served");

    EXPECT_EQ(hxcommStopListening(h), HXCOMM_OK);
    // Delivers what the stop has posted; the count below would otherwise miss the closing event.
    // The session that ran to its end reported HXCOMM_OK, the stopped wait HXCOMM_CANCELED.
    plat::msg::PumpPending();
    EXPECT_EQ(events.Count(HXCOMM_EV_LISTEN_ENDED, HXCOMM_CANCELED), 1u);
    EXPECT_EQ(hxcommIsConnect(h), 0);
    EXPECT_EQ(hxcommStopListening(h), HXCOMM_NOTCONNECT);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiTcpTest, ClosingAConnectedHandleEndsItsAgent) {
    Terminal term(root_, "TERMCLOSE", dir_.path());
    ASSERT_TRUE(term.ready()) << term.Err();
    const HXCOMM_HANDLE h = Handle(term);
    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_OK) << term.Err();
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
    // A closed handle is no longer known, which is a different answer from the 0 of an idle one.
    EXPECT_EQ(hxcommIsConnect(h), HXCOMM_NOTINITIALISED);
    // The link has ended with the agent: the terminal takes the next handle's call at once.
    const HXCOMM_HANDLE again = Handle(term);
    EXPECT_EQ(hxcommConnect(again, 10), HXCOMM_OK);
    EXPECT_EQ(hxcommDisconnect(again, 10), HXCOMM_OK);
    EXPECT_EQ(hxcommCloseHTHandle(again), 1);
}

}  // namespace
}  // namespace capitest
