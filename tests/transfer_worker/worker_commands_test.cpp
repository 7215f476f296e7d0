// Command lists: the kinds, stop-on-error, the reply's result, automatic-run ending, listings,
// recursive delete, compressed texts and the per-terminal folders.
#include <QFileInfo>

#include "worker_fixture.h"

namespace hxr::transfer::testing {
namespace {

// Runs command lists through the worker against the scripted library and checks the library calls,
// the success marks, the reply and the log lines. A test sets parameters and scripted results
// first, then Make takes the list, Connect opens the link and Execute returns the reply. The
// tables vary results, texts, folder names and listing sizes. The last test needs no worker and
// checks the wording of the built-in texts.
std::vector<int> Successes(const std::vector<CFileCmd>& cmds) {
    std::vector<int> out;
    for (const CFileCmd& c : cmds) out.push_back(c.success);
    return out;
}

// success holds 0 both for a failed command and for one that never ran; puts tells the two apart.
// results may be shorter than three when the run ends early.
struct ListRow {
    const char* what;
    bool stop_on_error;
    bool automatic;
    std::vector<int> results;  // PutFile's answers, one per command (3 commands)
    std::vector<int> success;
    int puts;
    int reply;
    bool stop_line;        // 9102
    int stop_server_code;  // 0: StopRemoteServer not called
};

class CommandListTest : public WorkerTest, public ::testing::WithParamInterface<ListRow> {};

TEST_P(CommandListTest, RunsRecordsAndReplies) {
    const ListRow& row = GetParam();
    // Rules out repeated calls, which would take results meant for the next command and spoil the
    // count in puts.
    params_.retry_count = 0;
    params_.stop_on_error = row.stop_on_error;
    owner_.auto_execute = row.automatic;
    lib_.Script("PutFile", row.results);
    Make({Cmd(kCmdSend, "\\1", "1"), Cmd(kCmdSend, "\\2", "2"), Cmd(kCmdSend, "\\3", "3")});
    Connect();
    const ReplyMsg reply = Execute();
    EXPECT_TRUE(worker_->ExecuteDone());
    EXPECT_EQ(lib_.CountOf("PutFile"), row.puts);
    EXPECT_EQ(Successes(worker_->Commands()), row.success);
    // The result of the last command that ran: {kNf, 0, 0} without stop on error replies 0,
    // although the first command failed.
    EXPECT_EQ(reply.lparam, row.reply);
    // The line appears only when stop-on-error leaves commands undone, so neither a failure of the
    // last command nor a refused one logs it.
    EXPECT_EQ(LoggedCount(Text(9102)), row.stop_line ? 1 : 0);
    // The terminal's server is ended only in automatic runs with an error, and gets the first
    // error while the reply has the last result: {0, kNf, kOw} sends kNf and replies kOw.
    const auto stops = lib_.CallsOf("StopRemoteServer");
    if (row.stop_server_code == 0) {
        EXPECT_TRUE(stops.empty());
        EXPECT_EQ(LoggedCount(Text(9113)), 0);
    } else {
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].extra, row.stop_server_code);
        EXPECT_EQ(stops[0].timeout, 10);
        EXPECT_TRUE(Logged('S', Text(9113)));
    }
}

constexpr int kNf = HXCOMM_FILENOTFOUND;
constexpr int kOw = HXCOMM_NOTOVERWRITE;

// HXCOMM_REFUSED ends the list even with stop-on-error off, so the third command keeps success 0
// and PutFile is called only twice.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandListTest,
    ::testing::Values(
        ListRow{"all succeed", true, true, {0, 0, 0}, {1, 1, 1}, 3, 0, false, 0},
        // The reply carries the failed command's result, not the unrun last one's.
        ListRow{"stop on error in the middle", true, false, {0, kNf}, {1, 0, 0}, 2, kNf, true, 0},
        ListRow{
            "failure on the last: no 9102", true, false, {0, 0, kNf}, {1, 1, 0}, 3, kNf, false, 0},
        ListRow{"no stop on error: all run", false, false, {kNf, 0, 0}, {0, 1, 1}, 3, 0, false, 0},
        ListRow{"refused second aborts the rest",
                false,
                false,
                {0, HXCOMM_REFUSED},
                {1, 0, 0},
                2,
                HXCOMM_REFUSED,
                false,
                0},
        ListRow{"automatic run ends the terminal's server with the first error",
                false,
                true,
                {0, kNf, kOw},
                {1, 0, 0},
                3,
                kOw,
                false,
                kNf},
        ListRow{
            "automatic run stopped on error", true, true, {kOw}, {0, 0, 0}, 1, kOw, true, kOw}));

TEST_F(WorkerTest, SendAndReceive_TextsAndCalls) {
    params_.retry_count = 0;
    lib_.SetReceivedContent("payload");
    Make({Cmd(kCmdSend, "\\Flash\\a.txt", "a.txt"), Cmd(kCmdReceive, "\\Flash\\b.txt", "b.txt")});
    Connect();
    Execute();
    const auto puts = lib_.CallsOf("PutFile");
    ASSERT_EQ(puts.size(), 1u);
    // PutFile has the local path first and GetFile the remote one, so a and b swap roles below.
    EXPECT_EQ(puts[0].a, "a.txt");
    EXPECT_EQ(puts[0].b, "\\Flash\\a.txt");
    EXPECT_EQ(puts[0].extra, 11);  // overwrite 1, create folder 1
    const auto gets = lib_.CallsOf("GetFile");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].a, "\\Flash\\b.txt");
    EXPECT_EQ(gets[0].b, "b.txt");
    EXPECT_TRUE(Logged('D', Arg(9083, {"a.txt", "\\Flash\\a.txt"})));
    EXPECT_TRUE(Logged('S', Arg(9000, {"a.txt", "\\Flash\\a.txt"})));
    EXPECT_TRUE(Logged('D', Arg(9084, {"\\Flash\\b.txt", "b.txt"})));
    EXPECT_TRUE(Logged('S', Arg(9001, {"\\Flash\\b.txt"})));
    // The received file went through storage into the receive folder.
    QFile stored(recv_dir_ + QStringLiteral("b.txt"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("payload"));
}

struct CompressRow {
    bool compressed;
    int result;
    int send_text;
    int recv_text;
};

class CompressedTextsTest : public WorkerTest, public ::testing::WithParamInterface<CompressRow> {};

TEST_P(CompressedTextsTest, SameCallsOnlyTheTextsDiffer) {
    const CompressRow& row = GetParam();
    params_.compressed = row.compressed;
    params_.retry_count = 2;
    // The receive has to run after the failed send too, or GetFile would not be called at all.
    params_.stop_on_error = false;
    // Defaults, not a script: with HXCOMM_TIMEOUT each command calls three times and must get the
    // same answer each time.
    lib_.SetDefault("PutFile", row.result);
    lib_.SetDefault("GetFile", row.result);
    Make({Cmd(kCmdSend, "\\a", "a"), Cmd(kCmdReceive, "\\b", "b")});
    Connect();
    const ReplyMsg reply = Execute();
    const int calls = row.result == 0 ? 1 : 3;  // -312 is retried: retry count + 1 calls
    EXPECT_EQ(lib_.CountOf("PutFile"), calls);
    EXPECT_EQ(lib_.CountOf("GetFile"), calls);
    EXPECT_EQ(reply.lparam, row.result);
    if (row.result == 0) {
        EXPECT_TRUE(Logged('S', Arg(row.send_text, {"a", "\\a"}))) << LogDump().toStdString();
        EXPECT_TRUE(Logged('S', Arg(row.recv_text, {"\\b"})));
    } else {
        EXPECT_TRUE(Logged('S', WithCode(Arg(row.send_text, {"a", "\\a"}), row.result)));
        EXPECT_TRUE(Logged('S', WithCode(Arg(row.recv_text, {"\\b", "b"}), row.result)));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CompressedTextsTest,
                         ::testing::Values(CompressRow{false, 0, 9000, 9001},
                                           CompressRow{true, 0, 115, 116},
                                           CompressRow{false, HXCOMM_TIMEOUT, 9004, 9005},
                                           CompressRow{true, HXCOMM_TIMEOUT, 117, 118}));

struct TerminalFolderRow {
    const char* terminal;
    const char* send_local;  // what PutFile gets for local "f.txt"
    const char* recv_sub;    // the folder below the receive folder
};

class TerminalFolderTest : public WorkerTest,
                           public ::testing::WithParamInterface<TerminalFolderRow> {};

TEST_P(TerminalFolderTest, OneComponentBelowTheFolders) {
    const TerminalFolderRow& row = GetParam();
    params_.send_subfolder = true;
    params_.recv_subfolder = true;
    lib_.SetTerminalName(row.terminal);
    // The local name of the receive has a folder part, which must stay out of the GetFile call and
    // turn up in the target instead.
    Make({Cmd(kCmdSend, "\\f.txt", "f.txt"), Cmd(kCmdReceive, "\\g.txt", "in\\g.txt")});
    Connect();
    Execute();
    const auto puts = lib_.CallsOf("PutFile");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].a, row.send_local);
    // The library writes one plain name into the temp folder; the folder part picks the target.
    ASSERT_EQ(lib_.CountOf("GetFile"), 1);
    EXPECT_EQ(lib_.CallsOf("GetFile")[0].b, "g.txt");
    const QString target = recv_dir_ + QString::fromUtf8(row.recv_sub) + QStringLiteral("in/g.txt");
    EXPECT_TRUE(QFileInfo::exists(target)) << target.toStdString();
    // The stored folder keeps the backslash of the command's local name and ends with it, unlike
    // the path looked up above.
    EXPECT_EQ(worker_->Commands()[1].recv_dir,
              recv_dir_ + QString::fromUtf8(row.recv_sub) + QStringLiteral("in\\"));
}

// A slash, a backslash and a control byte each become _, so the name cannot add a level: ../../etc
// turns into the single folder .._.._etc. Dots inside a longer name stay, but the name .. alone
// becomes _. An empty name adds no folder.
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalFolderTest,
    ::testing::Values(TerminalFolderRow{"HT-0001", "HT-0001/f.txt", "HT-0001/"},
                      TerminalFolderRow{"..", "_/f.txt", "_/"},
                      TerminalFolderRow{"../../etc", ".._.._etc/f.txt", ".._.._etc/"},
                      TerminalFolderRow{"a\\b", "a_b/f.txt", "a_b/"},
                      TerminalFolderRow{"t\x01x", "t_x/f.txt", "t_x/"},
                      TerminalFolderRow{"", "f.txt", ""}));

TEST_F(WorkerTest, TerminalNameOf63Bytes_OneFolder) {
    params_.send_subfolder = true;
    const std::string name(63, 'N');
    lib_.SetTerminalName(name);
    Make({Cmd(kCmdSend, "\\f", "f")});
    Connect();
    Execute();
    EXPECT_EQ(lib_.CallsOf("PutFile")[0].a, name + "/f");
}

TEST_F(WorkerTest, RenameDeleteAndCheck) {
    params_.retry_count = 0;
    params_.stop_on_error = false;
    // One result only, so it goes to the worker's first IsConnect call and later ones get 1 again.
    // If the worker asked earlier, the check would find a connection and the test would fail.
    lib_.Script("IsConnect", {0});  // the check's look finds no connection
    Make({Cmd(kCmdRename, "\\a", {}, "\\b"), Cmd(kCmdDelete, "\\c"), Cmd(kCmdCheck, {})});
    Connect();
    const ReplyMsg reply = Execute();
    EXPECT_EQ(lib_.CallsOf("RenameFile")[0].a, "\\a");
    EXPECT_EQ(lib_.CallsOf("RenameFile")[0].b, "\\b");
    EXPECT_EQ(lib_.CallsOf("RemoveFile")[0].a, "\\c");
    EXPECT_EQ(reply.lparam, HXCOMM_NETDOWN);
    EXPECT_EQ(Successes(worker_->Commands()), (std::vector<int>{1, 1, 0}));
    EXPECT_TRUE(Logged('D', Arg(9085, {"\\a", "\\b"})));
    EXPECT_TRUE(Logged('S', Arg(9002, {"\\a", "\\b"})));
    EXPECT_TRUE(Logged('D', Arg(9086, {"\\c"})));
    EXPECT_TRUE(Logged('S', Arg(9003, {"\\c"})));
    // A dropped link found by the check does not reconnect.
    EXPECT_EQ(lib_.CountOf("Disconnect"), 0);
}

TEST_F(WorkerTest, FailedRenameAndDelete_Texts) {
    params_.retry_count = 0;
    // Lets the delete run after the failed rename, so that both texts are logged.
    params_.stop_on_error = false;
    lib_.SetDefault("RenameFile", kNf);
    lib_.SetDefault("RemoveFile", kNf);
    Make({Cmd(kCmdRename, "\\a", {}, "\\b"), Cmd(kCmdDelete, "\\c")});
    Connect();
    Execute();
    EXPECT_TRUE(Logged('S', WithCode(Arg(9006, {"\\a"}), kNf)));
    EXPECT_TRUE(Logged('S', WithCode(Arg(9007, {"\\c"}), kNf)));
}

TEST_F(WorkerTest, RecursiveDelete_ContentsDepthFirstThenTheFolder) {
    lib_.SetListing("\\d\\", {Entry("\\d\\sub", 1), Entry("\\d\\a.txt")});
    lib_.SetListing("\\d\\sub\\", {Entry("\\d\\sub\\b.txt")});
    Make({Cmd(kCmdDelete, "\\d\\")});
    Connect();
    const ReplyMsg reply = Execute();
    EXPECT_EQ(reply.lparam, 0);
    std::vector<std::string> removed;
    for (const LibCall& c : lib_.CallsOf("RemoveFile")) removed.push_back(c.a);
    // A folder's contents go before the folder itself, so \d\sub follows its own file and \d comes
    // last. Folders are removed without the trailing backslash.
    EXPECT_EQ(removed,
              (std::vector<std::string>{"\\d\\sub\\b.txt", "\\d\\sub", "\\d\\a.txt", "\\d"}));
    EXPECT_TRUE(Logged('S', Arg(9003, {"\\d\\"})));
}

TEST_F(WorkerTest, RecursiveDelete_FirstFailureEndsIt) {
    params_.retry_count = 0;
    lib_.SetListing("\\d\\", {Entry("\\d\\x"), Entry("\\d\\y")});
    // One failure, then the default 0: a worker that went on would remove \d\y and \d with
    // success, and the count of 1 would not hold.
    lib_.Script("RemoveFile", {HXCOMM_NOTOVERWRITE});
    Make({Cmd(kCmdDelete, "\\d\\")});
    Connect();
    const ReplyMsg reply = Execute();
    EXPECT_EQ(reply.lparam, HXCOMM_NOTOVERWRITE);
    EXPECT_EQ(lib_.CountOf("RemoveFile"), 1);
    EXPECT_TRUE(Logged('S', WithCode(Arg(9007, {"\\d\\"}), HXCOMM_NOTOVERWRITE)));
}

std::vector<HXCOMM_FileInfo> Many(int n) {
    std::vector<HXCOMM_FileInfo> out;
    for (int i = 0; i < n; ++i) out.push_back(Entry("\\L\\f" + std::to_string(i)));
    return out;
}

struct ListingRow {
    int entries;
    int find_calls;
};

class ListingTest : public WorkerTest, public ::testing::WithParamInterface<ListingRow> {};

TEST_P(ListingTest, FullPiecesAskForMore) {
    lib_.SetListing("\\L\\", Many(GetParam().entries));
    Make({Cmd(kCmdList, "\\L\\")});
    Connect();
    const ReplyMsg reply = Execute();
    EXPECT_EQ(reply.lparam, 0);
    const auto finds = lib_.CallsOf("FindFile");
    ASSERT_EQ(static_cast<int>(finds.size()), GetParam().find_calls);
    EXPECT_EQ(finds[0].a, "\\L\\");
    EXPECT_EQ(finds[0].timeout, 50);
    for (size_t i = 1; i < finds.size(); ++i) EXPECT_EQ(finds[i].a, "");
    EXPECT_EQ(static_cast<int>(worker_->FoundEntries().size()), GetParam().entries);
}

// A piece holds at most 1000. 999 ends in one call; exactly 1000 looks unfinished and costs a
// second, empty one; 2500 comes as 1000, 1000 and 500.
INSTANTIATE_TEST_SUITE_P(Table, ListingTest,
                         ::testing::Values(ListingRow{0, 1}, ListingRow{999, 1},
                                           ListingRow{1000, 2}, ListingRow{2500, 3}));

TEST_F(WorkerTest, Listing_KeepsOnlyDirectChildren) {
    // The library takes no wildcards: the folder is listed and the names are matched here.
    lib_.SetListing("\\L\\", {Entry("\\L\\a.txt"), Entry("\\L\\s\\b.txt"), Entry("c.txt"),
                              Entry("\\L\\d.bin")});
    // \L\s\b.txt fits *.txt but lies deeper, \L\d.bin has the wrong ending, and c.txt without a
    // folder counts as a child. FindFile has to get \L\, since the fake answers a wildcard with
    // HXCOMM_INCOMPLETE.
    Make({Cmd(kCmdList, "\\L\\*.txt")});
    Connect();
    Execute();
    std::vector<QString> names;
    for (const FoundEntry& e : worker_->FoundEntries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<QString>{"\\L\\a.txt", "c.txt"}));
    EXPECT_TRUE(Logged('D', Arg(9081, {"\\L\\*.txt"})));
}

TEST_F(WorkerTest, EndlessListing_StopsAtTheBoundWithIncomplete) {
    lib_.SetEndlessListing(true);
    Make({Cmd(kCmdList, "\\e\\")});
    Connect();
    const ReplyMsg reply = Execute();
    EXPECT_EQ(reply.lparam, HXCOMM_INCOMPLETE);
    // Each piece is full and calls for another, so only the worker's own bound ends the reading;
    // the entries of the pieces taken are still read one by one.
    EXPECT_EQ(lib_.CountOf("FindFile"), kMaxListingEntries / HXCOMM_MAX_LISTING);
    EXPECT_EQ(lib_.CountOf("FindFileNext"), kMaxListingEntries);
}

TEST_F(WorkerTest, ExecuteAgain_ReplacesTheCommands) {
    Make({Cmd(kCmdSend, "\\1", "1")});
    Connect();
    Execute();
    worker_->SetCommands({Cmd(kCmdRename, "\\x", {}, "\\y")});
    // No new Connect: the open link serves the second list. PutFile staying at 1 shows that the
    // old list is not run again.
    Execute();
    EXPECT_EQ(lib_.CountOf("PutFile"), 1);
    EXPECT_EQ(lib_.CountOf("RenameFile"), 1);
}

}  // namespace
}  // namespace hxr::transfer::testing

namespace hxr::transfer::testing {
namespace {

TEST(WorkerTextsTest, BuiltInJapanese) {
    // The other tests build their expected lines with Text and Arg themselves, so wrong wording
    // could go unnoticed there; here it is written out.
    EXPECT_EQ(Text(9113), QStringLiteral("相手側の接続待ちを強制終了しました"));
    EXPECT_EQ(TextF(9009, {"USB1", "7"}), QStringLiteral("接続を開始しました USB1 7"));
    EXPECT_EQ(Arg(115, {"a", "b"}), QStringLiteral("aをbに送信(ZIP圧縮)しました"));
}

}  // namespace
}  // namespace hxr::transfer::testing
