// The file requests between a client session and a serving session: the space check, put, get,
// listing, rename and remove, and where terminal paths land.
#include <cstring>
#include <future>
#include <memory>

#include "linkengine/session/file_ops.h"
#include "requests/request_fixture.h"

namespace reqtest {
namespace {

// Two to the power of 32: a size of kGiB4 + n has n in its low 32 bits, so code that compares only
// the low halves would take such a file for one of n bytes.
constexpr uint64_t kGiB4 = uint64_t{1} << 32;

// Runs the client on the test's thread and the server on the thread of ServerRun; the two meet
// only in link_ and in the folders on disk. Request paths use backslashes and are resolved by the
// server, while Sent, Received and Local build the host paths, with forward slashes, where a test
// looks for the effect.
class FileRequests : public ::testing::Test {
  protected:
    // The server thread is started before the client connects, because the connect needs someone
    // to answer it. setup_ is still empty here, so ServerRun leaves the server at its defaults. If
    // the connect fails, the fatal assertion keeps the test body from running, but TearDown still
    // runs.
    void SetUp() override {
        fs::create_directories(pc_);
        server_ = std::make_unique<ServerRun>(*link_.server, f_, setup_);
        client_.NotifyDefaultPath(pc_.c_str(), pc_.c_str());
        ASSERT_EQ(ConnectClient(client_), HXCOMM_OK);
    }
    // Disconnecting first tells the server that the session is over. Resetting server_ then cuts
    // its end of the link and joins the thread, or does nothing more when the test has already
    // joined it.
    void TearDown() override {
        client_.Disconnect(5);
        server_.reset();
    }
    std::string Sent(const std::string& rel) const { return f_.Send() + "/" + rel; }
    std::string Received(const std::string& rel) const { return f_.Recv() + "/" + rel; }
    std::string Local(const std::string& rel) const { return pc_ + "/" + rel; }
    // An answered request that shows the server is back to waiting for requests.
    void ExpectServing() {
        ReqSendMessage ping(1, 2, 3);
        EXPECT_EQ(ping.Request(client_, 5), HXCOMM_OK);
    }
    HXCOMM_RESULT Finish(HXCOMM_RESULT r) {
        return r == HXCOMM_WOULDBLOCK ? client_.GetResult() : r;
    }

    Folders f_;
    Link link_;
    // Built from f_, so it must stay declared after it. It lies beside the send and receive
    // folders under the same root and is removed together with them.
    std::string pc_ = f_.Root() + "/pc";
    ServerRun::Setup setup_;
    std::unique_ptr<ServerRun> server_;
    // Holds a raw pointer into link_. Members are destroyed in reverse order, so standing below
    // link_ makes the client go first.
    CommClient client_{link_.client.get(), nullptr};
};

// One space check and its expected answer. The rows run in order over one session, and the row
// that permits the folder "sub" follows the one that refuses it, so the refusal is tested while
// "sub" surely does not exist.
struct ConfirmRow {
    const char* path;
    uint64_t needed;
    bool overwrite, create;
    HXCOMM_RESULT expected;
};

TEST_F(FileRequests, EmptyConfirmChecksBelowTheReceiveFolder) {
    Folders::Write(Received("exist.txt"), "old");
    Folders::Write(Sent("only_sent.txt"), "x");
    fs::create_directories(Received("dir"));
    fs::create_directories(Sent("sent_dir"));
    // One below the marker for an unknown amount, so it counts as a real demand, yet more than a
    // disk has free. A row with it gets HXCOMM_BIGDATA unless an earlier check has already refused
    // the path.
    const uint64_t huge = hxr::kFreeSpaceUnknown - 1;
    const ConfirmRow rows[] = {
        {"fresh.txt", 10, false, false, HXCOMM_OK},
        {"exist.txt", 10, false, false, HXCOMM_NOTOVERWRITE},
        {"exist.txt", huge, false, false, HXCOMM_NOTOVERWRITE},  // before the space check
        {"exist.txt", huge, true, false, HXCOMM_BIGDATA},
        {"exist.txt", 10, true, false, HXCOMM_OK},
        {"only_sent.txt", 10, false, false, HXCOMM_OK},  // the send folder does not count
        {"A:\\exist.txt", 10, false, false, HXCOMM_NOTOVERWRITE},
        {"dir\\new.txt", 10, false, false, HXCOMM_OK},
        {"sub\\new.txt", 10, false, false, HXCOMM_NOTCREATEFOLDER},
        {"sent_dir\\new.txt", 10, false, false, HXCOMM_NOTCREATEFOLDER},
        {"sub\\new.txt", 10, false, true, HXCOMM_OK},
    };
    for (const ConfirmRow& r : rows) {
        SCOPED_TRACE(r.path);
        ReqEmptyConfirm req;
        // The same drive number goes out with each row, so the answers can differ only through
        // path, size and the two flags.
        req.SetDrive(22);
        req.SetPath(r.path);
        req.SetSizeNeeded(r.needed);
        req.SetOverwrite(r.overwrite);
        req.SetCreateFolder(r.create);
        EXPECT_EQ(req.Request(client_, 5), r.expected);
    }
}

TEST_F(FileRequests, EmptyConfirmWithoutReceiveFolderIsNotFoundDrive) {
    // The folder disappears after the server has taken it as its default path, so the answer must
    // come from looking at the disk when the request arrives. Overwriting and creating are both
    // allowed below, which rules them out as grounds for the refusal and shows that permission to
    // create does not extend to the receive folder itself.
    fs::remove_all(f_.Recv());
    ReqEmptyConfirm req;
    req.SetPath("a.txt");
    req.SetOverwrite(true);
    req.SetCreateFolder(true);
    EXPECT_EQ(req.Request(client_, 5), HXCOMM_NOTFOUNDDRIVE);
}

TEST_F(FileRequests, PutOfAFileRunsThroughTheJob) {
    Folders::Write(Local("data.txt"), "line 1\r\nline 2\r\n");
    MacPutFile put;
    put.SetLocalPath(Local("data.txt").c_str());
    // The drive prefix is dropped and the rest lands below the receive folder, so the file appears
    // as in/data.txt there; "in" does not exist yet, hence SetCreateFolder(true).
    put.SetRemotePath("A:\\in\\data.txt");
    put.SetOverwrite(true);
    put.SetCreateFolder(true);
    // HXCOMM_WOULDBLOCK is the good outcome here: the server has agreed and a job is left for the
    // data phase. The final result comes from GetResult, and the received file may be read only
    // after that.
    EXPECT_EQ(put.Request(client_, 5), HXCOMM_WOULDBLOCK);
    EXPECT_TRUE(client_.HasJob());
    EXPECT_EQ(client_.GetResult(), HXCOMM_OK);
    EXPECT_EQ(Folders::Read(Received("in/data.txt")), "line 1\r\nline 2\r\n");
    ExpectServing();
}

TEST_F(FileRequests, PutOfAMissingFileSendsNothing) {
    // Counted after the connect, so an unchanged number at the end shows that not even the space
    // check went out: the local file is looked for first.
    const int before = link_.client->PacketsSent();
    MacPutFile put;
    put.SetLocalPath(Local("missing.txt").c_str());
    put.SetRemotePath("missing.txt");
    EXPECT_EQ(put.Request(client_, 5), HXCOMM_FILENOTFOUND);
    EXPECT_EQ(link_.client->PacketsSent(), before);
    EXPECT_FALSE(client_.HasJob());
}

TEST_F(FileRequests, PutRefusedByTheCheckStartsNoPut) {
    Folders::Write(Local("data.txt"), "new");
    Folders::Write(Received("data.txt"), "old");
    MacPutFile put;
    put.SetLocalPath(Local("data.txt").c_str());
    put.SetRemotePath("data.txt");
    put.SetOverwrite(false);
    // The put asks for space before it sends itself, and the refusal of that check is returned as
    // the result of the whole put.
    EXPECT_EQ(put.Request(client_, 5), HXCOMM_NOTOVERWRITE);
    EXPECT_FALSE(client_.HasJob());
    // Ping before looking at the file: requests are handled in order, so if a put had gone out
    // after all, its effect would be on disk by the time the ping is answered.
    ExpectServing();
    EXPECT_EQ(Folders::Read(Received("data.txt")), "old");
}

TEST_F(FileRequests, PutOfAFolderMakesItWithoutDataPhase) {
    fs::create_directories(Local("tree"));
    MacPutFile put;
    put.SetLocalPath(Local("tree").c_str());
    // Both levels are missing at the start and the path ends in a backslash; the result is still
    // the plain folder a/b below the receive folder. The name of the local folder plays no part in
    // it.
    put.SetRemotePath("\\a\\b\\");
    put.SetCreateFolder(true);
    EXPECT_EQ(put.Request(client_, 5), HXCOMM_OK);
    EXPECT_FALSE(client_.HasJob());
    ExpectServing();  // the put itself is not answered
    // Meaningful only after the ping. Without it the server might not have come to the unanswered
    // put yet, and the test would fail by chance.
    EXPECT_TRUE(fs::is_directory(Received("a/b")));
}

TEST_F(FileRequests, FolderEntryWithTooLongPathsIsIncomplete) {
    // ReqPutFile is used directly, without the local lookup that MacPutFile does first, so the
    // made-up local path of 200 characters need not exist.
    ReqPutFile put;
    put.SetAttributes(hxr::kAttrDirectory);
    put.SetLocalPath(std::string(200, 'l').c_str());
    put.SetPath((std::string(59, 'r') + "\\").c_str());
    EXPECT_EQ(put.Request(client_, 5), HXCOMM_INCOMPLETE);  // 200 + 60 characters
    ReqPutFile shorter;
    shorter.SetAttributes(hxr::kAttrDirectory);
    shorter.SetLocalPath(std::string(200, 'l').c_str());
    // 58 characters and the backslash make 59, so both paths together have 259 and pass, where 260
    // were refused above. The limit is on the sum: neither path is too long by itself.
    shorter.SetPath((std::string(58, 'r') + "\\").c_str());
    EXPECT_EQ(shorter.Request(client_, 5), HXCOMM_OK);
    ExpectServing();
}

TEST_F(FileRequests, GetOfAFileRunsThroughTheJob) {
    Folders::Write(Sent("out/report.csv"), "a;b;c\r\n");
    MacGetFile get;
    // The remote path is taken below the send folder even with its leading backslash, whereas the
    // local path is a full host path.
    get.SetRemotePath("\\out\\report.csv");
    get.SetLocalPath(Local("report.csv").c_str());
    EXPECT_EQ(get.Request(client_, 5), HXCOMM_WOULDBLOCK);
    EXPECT_TRUE(client_.HasJob());
    // Ends the data phase; the local file is complete only from here on.
    EXPECT_EQ(client_.GetResult(), HXCOMM_OK);
    EXPECT_EQ(Folders::Read(Local("report.csv")), "a;b;c\r\n");
    ExpectServing();
}

TEST_F(FileRequests, GetOfAMissingFileHasNoDataPhase) {
    fs::create_directories(Sent("folder"));
    // A name that is not there, a folder and a path with ".." all get the same answer. They share
    // one session, so a data phase wrongly started by one would upset the ping and the requests
    // after it.
    for (const char* path : {"missing.txt", "folder", "..\\recv\\x"}) {
        SCOPED_TRACE(path);
        MacGetFile get;
        get.SetRemotePath(path);
        get.SetLocalPath(Local("x").c_str());
        EXPECT_EQ(get.Request(client_, 5), HXCOMM_FILENOTFOUND);
        EXPECT_FALSE(client_.HasJob());
        ExpectServing();
        // A refused get must not leave an empty local file behind.
        EXPECT_FALSE(Folders::Exists(Local("x")));
    }
}

TEST_F(FileRequests, ListingAnswersCountAndSpaceThenRunsTheJob) {
    Folders::Write(Sent("a.txt"), "1");
    Folders::Write(Sent("b.txt"), "22");
    fs::create_directories(Sent("c"));
    // Start values that differ from the expected ones, so a count of 3 and a free space above 0
    // can only have come from the answer.
    uint32_t count = 99;
    uint64_t free = 0;
    // Sized for the longest listing, because the session is given a bare pointer and no length.
    // The vector must stay alive and unmoved until the job has ended.
    std::vector<HXCOMM_FileInfo> entries(HXCOMM_MAX_LISTING);
    // The targets must be known before the request is sent. Count and space are filled by its
    // answer, the entries by the job, which is why the entries are read only after GetResult.
    client_.SetListingTargets(&count, &free, entries.data());
    ReqFindFile find;
    find.SetPath("\\");
    EXPECT_EQ(find.Request(client_, 5), HXCOMM_WOULDBLOCK);
    EXPECT_EQ(count, 3u);
    EXPECT_GT(free, 0u);
    EXPECT_EQ(client_.GetResult(), HXCOMM_OK);
    EXPECT_NE(std::strstr(entries[0].filename, "a.txt"), nullptr) << entries[0].filename;
    EXPECT_NE(std::strstr(entries[2].filename, "c"), nullptr) << entries[2].filename;
    ExpectServing();
}

TEST_F(FileRequests, RemoveAndRenameMapFailures) {
    // Removes work below the send folder and renames below the receive folder, so each kind gets
    // its files where the server will look for them.
    Folders::Write(Sent("gone.txt"), "x");
    Folders::Write(Sent("full/inner.txt"), "x");
    fs::create_directories(Sent("empty"));
    Folders::Write(Received("a.txt"), "a");
    Folders::Write(Received("b.txt"), "b");

    struct Row {
        const char* from;
        const char* to;  // null: a remove
        HXCOMM_RESULT expected;
    };
    // The order matters: the rename of a.txt onto b.txt must fail and leave a.txt in place,
    // because the last row moves that same file into "sub".
    const Row rows[] = {
        {"missing.txt", nullptr, HXCOMM_FILENOTFOUND},
        {"nofolder\\missing.txt", nullptr, HXCOMM_FILENOTFOUND},
        {"full", nullptr, HXCOMM_OTHER},  // not empty: outside the mapped failures
        {"gone.txt", nullptr, HXCOMM_OK},
        {"empty", nullptr, HXCOMM_OK},
        {"missing.txt", "x.txt", HXCOMM_FILENOTFOUND},
        {"a.txt", "b.txt", HXCOMM_INCOMPLETE},  // the target exists
        {"a.txt", "sub\\c.txt", HXCOMM_OK},     // the new folder is made
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " -> " + (r.to ? r.to : "(remove)"));
        if (r.to) {
            ReqRenameFile mv;
            mv.SetOldPath(r.from);
            mv.SetNewPath(r.to);
            EXPECT_EQ(mv.Request(client_, 5), r.expected);
        } else {
            ReqRemoveFile rm;
            rm.SetPath(r.from);
            EXPECT_EQ(rm.Request(client_, 5), r.expected);
        }
    }
    EXPECT_FALSE(Folders::Exists(Sent("gone.txt")));
    EXPECT_FALSE(Folders::Exists(Sent("empty")));
    EXPECT_TRUE(Folders::Exists(Sent("full/inner.txt")));
    EXPECT_EQ(Folders::Read(Received("sub/c.txt")), "a");
    // Still its own content, so the refused rename did not replace the target.
    EXPECT_EQ(Folders::Read(Received("b.txt")), "b");

    // The log is read only after the server thread has ended. The disconnect makes the server
    // finish by itself and Join waits for it, so the server object is gone and its log lines are
    // written.
    ReqDisconnect bye;
    bye.Request(client_, 5);
    server_->Join();
    const std::string log = f_.LogText();
    // The client sees only the mapped result; the underlying error numbers can be checked in the
    // server's log alone.
    EXPECT_NE(log.find("remove err (2)"), std::string::npos) << log;
    EXPECT_NE(log.find("remove err (145)"), std::string::npos);
    EXPECT_NE(log.find("rename err (183)"), std::string::npos);
}

TEST_F(FileRequests, TerminalTextIsConvertedBeforeTheFileIsTouched) {
    // The file has its UTF-8 name on disk: three characters of three bytes each. On the wire each
    // takes two, so the 13 bytes of the whole name become 10. The hex escapes end safely at the
    // dot, which is not a hex digit.
    const std::string name = "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF.txt";  // katakana, UTF-8
    Folders::Write(Sent(name), "x");
    const std::string wire = client_.ToWireText(name.c_str());
    // The trail byte 0x5B of the second character is also the ASCII code of "[", so the text must
    // be converted by characters and not byte by byte.
    EXPECT_EQ(wire, "\x83\x66\x81\x5B\x83\x5E.txt");  // the same name in CP932
    ReqRemoveFile rm;
    rm.SetPath(wire.c_str());
    EXPECT_EQ(rm.Request(client_, 5), HXCOMM_OK);
    EXPECT_FALSE(Folders::Exists(Sent(name)));
}

// The server's side of a get, driven by hand so the requester's free space can be anything.
class GetSpace : public ::testing::Test {
  protected:
    // Connects by hand through Peer. A CommClient would put the real free space of its receive
    // folder into each get, and these tests need to choose that number.
    void SetUp() override {
        ReqConnect req;
        req.SetPacketSize(2048);
        ResConnect res;
        ASSERT_TRUE(peer_.Connect(req, res));
        ASSERT_EQ(res.GetResult(), ResConnect::kAccepted);
    }
    // Sends one get and reads just its answer. After HXCOMM_OK the data phase is already on its
    // way and the next packet belongs to it, so a further Get is possible only after a refusal.
    ResGetFile Get(const char* path, uint64_t free) {
        ReqGetFile get;  // not bound to a session: the free space goes out as set
        get.SetPath(path);
        get.SetFreeSpace(free);
        ResGetFile res;
        EXPECT_TRUE(peer_.Send(get));
        EXPECT_TRUE(peer_.Recv(res));
        return res;
    }

    Folders f_;
    Link link_;
    // Starts the server thread while the fixture is being built. Declared after f_ and link_, it
    // is joined before they are destroyed, so no TearDown is needed.
    ServerRun server_{*link_.server, f_};
    Peer peer_{*link_.client};
};

TEST_F(GetSpace, ComparesTheWholeSizes) {
    const std::string big = f_.Send() + "/big.bin";
    Folders::Write(big, "");
    fs::resize_file(big, kGiB4 + 10);  // sparse
    struct Row {
        uint64_t free;
        HXCOMM_RESULT expected;
    };
    // The file has 2^32 + 10 bytes. With the high halves ignored, the first row would read as 100
    // free against 10 needed and pass. In the second the high halves are equal and 5 is less than
    // 10, so it is 5 bytes short.
    const Row rows[] = {
        {100, HXCOMM_BIGDATA},        // low halves alone would let it pass
        {kGiB4 + 5, HXCOMM_BIGDATA},  // high half set, still short
        {0, HXCOMM_BIGDATA},          // unknown
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.free);
        ResGetFile res = Get("big.bin", r.free);
        EXPECT_EQ(res.GetResult(), r.expected);
        // A refusal still reports the size, and not cut to 32 bits.
        EXPECT_EQ(res.GetFileSize(), kGiB4 + 10);
        EXPECT_EQ(res.GetSeq(), 0);
    }
}

TEST_F(GetSpace, EnoughSpaceAnswersSizeAndAttributes) {
    Folders::Write(f_.Send() + "/small.txt", "0123456789");
    // Refusals at 0 and at 9 bytes, then success at exactly 10: the file may fill the space
    // completely. The success has to come last, since it starts the data phase.
    EXPECT_EQ(Get("small.txt", 0).GetResult(), HXCOMM_BIGDATA);
    EXPECT_EQ(Get("small.txt", 9).GetResult(), HXCOMM_BIGDATA);
    ResGetFile res = Get("small.txt", 10);
    EXPECT_EQ(res.GetResult(), HXCOMM_OK);
    EXPECT_EQ(res.GetFileSize(), 10u);
    EXPECT_EQ(res.GetAttributes(), hxr::kAttrArchive);
    // The data phase follows at once.
    std::vector<unsigned char> block = peer_.RecvRaw();
    // Two bytes are the least a packet can have, as it begins with its message type, low byte
    // first; the next line accepts either of two types.
    ASSERT_GE(block.size(), 2u);
    EXPECT_TRUE(block[0] == 3 || block[0] == 8) << int(block[0]);
}

TEST(GetFileSerialise, PutsInTheReceiveFolderSpace) {
    Folders f;
    const std::string recv = f.Recv();
    const std::string share = "\\\\server\\share";
    const std::string missing = f.Root() + "/missing";
    CommClient client;
    unsigned char buf[512];

    client.NotifyDefaultPath(recv.c_str(), recv.c_str());
    ReqGetFile get;
    get.SetPath("x");
    // Binds the message to the client, so that Serialize asks for the free space of that client's
    // receive folder and stores it in the message.
    get.SetTerm(&client);
    ASSERT_EQ(get.Serialize(buf, sizeof buf), get.GetSize());
    // Free space moves while others write; what was put in is what went out.
    EXPECT_GT(get.GetFreeSpace(), 0u);
    EXPECT_NE(get.GetFreeSpace(), hxr::kFreeSpaceUnknown);
    uint64_t written = 0;
    // The free space lies in the eight bytes from offset 4, lowest byte first. Going from the
    // highest down, each step shifts the value by one byte: 34 12 followed by six zeros gives
    // 0x1234.
    for (int i = 7; i >= 0; --i) written = (written << 8) | buf[4 + i];
    EXPECT_EQ(written, get.GetFreeSpace());

    // Only the second path, the receive folder, changes in these calls, so it alone decides the
    // outcome. The same message is serialised again, which shows that the space is looked up each
    // time.
    client.NotifyDefaultPath(recv.c_str(), share.c_str());
    EXPECT_EQ(get.Serialize(buf, sizeof buf), HXCOMM_INCOMPLETE);
    client.NotifyDefaultPath(recv.c_str(), missing.c_str());
    EXPECT_EQ(get.Serialize(buf, sizeof buf), HXCOMM_NOTFOUND);
}

TEST(GetFileClient, FailedSerialiseFailsTheRequest) {
    Link link(2048, 15);
    Folders f;
    const std::string missing = f.Root() + "/missing";
    // The client needs its own thread because its Connect waits for the other end, which the test
    // thread plays with Sniff. The job flag is read inside, before the client is destroyed.
    auto run = std::async(std::launch::async, [&] {
        CommClient client(link.client.get(), nullptr);
        client.NotifyDefaultPath(missing.c_str(), missing.c_str());
        // Connects the link only, without a ReqConnect, so the peer should see no packet at all
        // during the whole test.
        client.Connect(5);
        MacGetFile get;
        get.SetRemotePath("x");
        get.SetLocalPath("y");
        HXCOMM_RESULT r = get.Request(client, 5);
        return std::make_pair(r, client.HasJob());
    });
    Peer peer(*link.server);
    ASSERT_TRUE(peer.Sniff());
    auto [r, job] = run.get();
    EXPECT_EQ(r, HXCOMM_NOTFOUND);
    EXPECT_FALSE(job);
    // After run.get() the client has finished, so anything it sent would already be waiting and a
    // timeout of 0 is enough.
    EXPECT_TRUE(peer.RecvRaw(0).empty());
}

TEST(PutClient, AsksForSpaceWithTheTerminalDrive) {
    Link link(2048, 15);
    Folders f;
    const std::string local = f.Root() + "/data.bin";
    Folders::Write(local, std::string(1234, 'x'));
    // The put blocks until its space check is answered, so it runs on a second thread while the
    // test reads the check and replies.
    auto run = std::async(std::launch::async, [&] {
        CommClient client(link.client.get(), nullptr);
        client.Connect(5);
        MacPutFile put;
        put.SetLocalPath(local.c_str());
        put.SetRemotePath("\\SDCard\\data.bin");
        put.SetCreateFolder(true);
        return put.Request(client, 5);
    });
    Peer peer(*link.server);
    ASSERT_TRUE(peer.Sniff());
    ReqEmptyConfirm check;
    ASSERT_TRUE(peer.Recv(check));
    // The test sets no drive, so the number was filled in by MacPutFile itself, as was the size,
    // taken from the 1234 bytes of the local file.
    EXPECT_EQ(check.GetDrive(), 35);
    EXPECT_EQ(check.GetSizeNeeded(), 1234u);
    // The path travels as the caller gave it; mapping it to a folder is left to the receiving
    // side.
    EXPECT_STREQ(check.GetPath(), "\\SDCard\\data.bin");
    EXPECT_FALSE(check.GetOverwrite());
    EXPECT_TRUE(check.GetCreateFolder());
    // Built from the request it replies to. Its refusal must come back as the result of the put.
    ResCommon answer(check, HXCOMM_BIGDATA);
    peer.Send(answer);
    EXPECT_EQ(run.get(), HXCOMM_BIGDATA);
    EXPECT_TRUE(peer.RecvRaw(0).empty());  // no put follows
}

}  // namespace
}  // namespace reqtest
