// Whole sessions over an in-process link: connect with negotiation, put, get, list, rename,
// remove and the failure paths, in both protocol versions.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "linkengine/session/progress.h"
#include "stack/session_pair.h"

using namespace stack;

namespace {

// The name serves as the file name on both sides and as the label in failure messages.
struct Content {
    const char* name;
    std::string data;
};

// The sizes run from no data at all to many blocks, and the run of 500000 equal characters
// compresses far better than random data would.
std::vector<Content> Contents() {
    return {{"empty", ""},
            {"one_block", RandomBytes(700, 1)},
            {"many_blocks_random", RandomBytes(300000, 2)},
            {"compressible", std::string(500000, 'z')},
            {"text", TextLike(200000)}};
}

// The parameter is the protocol version to ask for in Connect.
class FileExchange : public ::testing::TestWithParam<uint16_t> {};

}  // namespace

TEST_P(FileExchange, PutAndGetAreByteIdentical) {
    const uint16_t version = GetParam();
    SessionPair pair;
    pair.Serve();
    // Kept in one variable, so the files written now and the comparisons at the end use the same
    // bytes.
    auto contents = Contents();
    for (auto& c : contents) WriteAll(pair.PcDir() / c.name, c.data);

    // The body returns a result, so it has to use EXPECT: a failing ASSERT does a plain return,
    // which does not compile in a function that returns a value. OnClient passes the returned
    // value on.
    HXCOMM_RESULT bye = pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, version), HXCOMM_OK);
        EXPECT_EQ(client.GetProtocolVersion(), version);
        for (auto& c : contents) {
            EXPECT_EQ(Put(client, c.name, std::string("\\RamDisk\\in\\") + c.name), HXCOMM_OK)
                << c.name;
            // The copy comes back under a new name, so the original in the same folder cannot hide
            // a failed Get.
            EXPECT_EQ(
                Get(client, std::string("\\RamDisk\\in\\") + c.name, std::string("back_") + c.name),
                HXCOMM_OK)
                << c.name;
        }
        return Bye(client);
    });
    EXPECT_EQ(bye, HXCOMM_OK);
    EXPECT_EQ(pair.ServerResult(), HXCOMM_OK);
    for (auto& c : contents) {
        EXPECT_EQ(ReadAll(pair.TerminalDir() / "RamDisk" / "in" / c.name), c.data) << c.name;
        EXPECT_EQ(ReadAll(pair.PcDir() / (std::string("back_") + c.name)), c.data) << c.name;
    }
}

// The names use the decimal value: 0x100 runs as v256 and 0x200 as v512.
INSTANTIATE_TEST_SUITE_P(Versions, FileExchange, ::testing::Values(0x100, 0x200),
                         [](const auto& p) { return "v" + std::to_string(p.param); });

TEST(Stack, ListingOf2500EntriesComesInPiecesOf1000) {
    SessionPair pair;
    for (int i = 0; i < 2500; ++i)
        WriteAll(pair.TerminalDir() / "many" / (std::to_string(i) + ".dat"), "x");
    pair.Serve();
    std::vector<uint32_t> pieces;
    pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        std::vector<HXCOMM_FileInfo> entries(1000);
        uint32_t count = 0;
        uint64_t free_space = 0;
        // The client is given addresses that later requests fill, so all three variables must live
        // until the last request is done. The array has room for one full piece of 1000.
        client.SetListingTargets(&count, &free_space, entries.data());
        // The first path starts the listing. The other two name no folder of this test; each asks
        // for the next piece of the listing already begun.
        const char* paths[] = {"\\many\\", "\\Windows\\kernel.dll\\", "\\Windows\\kernel.dll\\"};
        for (const char* p : paths) {
            ReqFindFile req;
            req.SetPath(p);
            EXPECT_EQ(Finish(client, req.Request(client, 5)), HXCOMM_OK) << p;
            pieces.push_back(count);
            // With a count of zero, entries[0] would still hold data from the piece before.
            if (count) {
                EXPECT_EQ(entries[0].attribute, 2);
            }
        }
        return Bye(client);
    });
    EXPECT_EQ(pieces, (std::vector<uint32_t>{1000, 1000, 500}));
}

TEST(Stack, RenameAndRemoveOnTheTerminal) {
    SessionPair pair;
    WriteAll(pair.TerminalDir() / "a.txt", "abc");
    std::filesystem::create_directories(pair.TerminalDir() / "full");
    WriteAll(pair.TerminalDir() / "full" / "x", "1");
    pair.Serve();
    pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        ReqRenameFile mv;
        mv.SetOldPath("\\a.txt");
        // The test never makes the folder sub, so the rename has to create it.
        mv.SetNewPath("\\sub\\b.txt");
        EXPECT_EQ(mv.Request(client, 5), HXCOMM_OK);
        ReqRemoveFile rm_missing;
        rm_missing.SetPath("\\a.txt");
        // The rename has taken the old name away. This refusal and the next one leave the session
        // open for the requests after them.
        EXPECT_EQ(rm_missing.Request(client, 5), HXCOMM_FILENOTFOUND);
        ReqRemoveFile rm_full;
        rm_full.SetPath("\\full");
        // The folder still holds x, so it must not be removed along with its contents.
        EXPECT_EQ(rm_full.Request(client, 5), HXCOMM_OTHER);
        ReqRemoveFile rm;
        rm.SetPath("\\sub\\b.txt");
        EXPECT_EQ(rm.Request(client, 5), HXCOMM_OK);
        return Bye(client);
    });
    EXPECT_FALSE(std::filesystem::exists(pair.TerminalDir() / "a.txt"));
    EXPECT_FALSE(std::filesystem::exists(pair.TerminalDir() / "sub" / "b.txt"));
    EXPECT_TRUE(std::filesystem::exists(pair.TerminalDir() / "full" / "x"));
}

TEST(Stack, TerminalPathsNeverLeaveItsFolder) {
    SessionPair pair;
    WriteAll(pair.PcDir() / "payload", "evil");
    // Placed one level above the terminal's folder, exactly where the Get of ..\secret would look.
    WriteAll(pair.TerminalDir() / ".." / "secret", "keep out");
    pair.Serve();
    pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        // Climbing out is refused; an absolute path lands below the folder.
        EXPECT_NE(Put(client, "payload", "..\\..\\x"), HXCOMM_OK);
        // The leading slash counts as the terminal's own root, so /etc/x ends up as etc/x inside
        // its folder.
        EXPECT_EQ(Put(client, "payload", "/etc/x"), HXCOMM_OK);
        EXPECT_NE(Get(client, "..\\secret", "stolen"), HXCOMM_OK);
        return Bye(client);
    });
    EXPECT_EQ(ReadAll(pair.TerminalDir() / "etc" / "x"), "evil");
    EXPECT_FALSE(std::filesystem::exists(pair.PcDir() / "stolen"));
    // This is where ..\..\x would have landed, two levels above the terminal's folder.
    EXPECT_FALSE(std::filesystem::exists(pair.TerminalDir().parent_path().parent_path() / "x"));
}

TEST(Stack, ExistingFileSurvivesAFailedReceive) {
    SessionPair pair;
    WriteAll(pair.PcDir() / "big", RandomBytes(400000, 7));
    WriteAll(pair.TerminalDir() / "big", "old contents");
    pair.Serve();
    HXCOMM_RESULT r = pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        // The cut is set up after Connect, so the packets of the negotiation do not count towards
        // the 20. There is no Bye afterwards, as the link is gone.
        pair.ClientLink().CutAfterPackets(20);  // the cable goes mid-transfer
        return Put(client, "big", "big");
    });
    EXPECT_NE(r, HXCOMM_OK);
    EXPECT_NE(pair.ServerResult(), HXCOMM_OK);
    // The old contents can only survive if incoming data is kept apart from the target until the
    // transfer is complete.
    EXPECT_EQ(ReadAll(pair.TerminalDir() / "big"), "old contents");
    // With a start position of 0, rfind matches only at the beginning of the name, so this looks
    // for names that start with _cm.
    for (auto& e : std::filesystem::directory_iterator(pair.TerminalDir()))
        EXPECT_EQ(e.path().filename().string().rfind("_cm", 0), std::string::npos)
            << "temporary file left behind: " << e.path();
}

namespace {
// The progress callback is a plain function and gets no client, so the test passes it through this
// variable. It is atomic, so the two may run on different threads.
std::atomic<CommClient*> g_cancel_target{nullptr};
// Cancels the client from its own progress report, once part of the file has come.
void CancelPartWay(HXCOMM_TransProgress p) {
    if (p.status == 1 && p.trans_size > 64 * 1024) {
        // The exchange empties the target, so later reports of the same transfer do not cancel
        // again.
        if (CommClient* c = g_cancel_target.exchange(nullptr)) c->Cancel();
    }
}
}  // namespace

TEST(Stack, CancelMidTransferEndsBothSides) {
    SessionPair pair;
    WriteAll(pair.TerminalDir() / "huge", RandomBytes(4 << 20, 9));
    WriteAll(pair.PcDir() / "huge", "previous");
    pair.Serve();
    RegistCallback(CancelPartWay);
    HXCOMM_RESULT r = pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x100), HXCOMM_OK);
        // Set only once connected, so no report made during Connect can cancel. The file has 4 MiB
        // and the cancel comes just past 64 KiB, with most of the transfer still to go.
        g_cancel_target = &client;
        return Get(client, "huge", "huge");
    });
    // The callback is registered outside the session and would otherwise stay in place for the
    // tests that follow.
    RegistCallback(nullptr);
    EXPECT_EQ(r, HXCOMM_CANCELED);
    EXPECT_EQ(ReadAll(pair.PcDir() / "huge"), "previous");
}

TEST(Stack, RefusedAndMissingFiles) {
    SessionPair pair;
    WriteAll(pair.PcDir() / "f", "new");
    WriteAll(pair.TerminalDir() / "f", "old");
    pair.Serve();
    pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        // All four failures happen in one session, and each request still gets its own result
        // after the one before was refused.
        EXPECT_EQ(Put(client, "f", "f", /*overwrite=*/false), HXCOMM_NOTOVERWRITE);
        EXPECT_EQ(Put(client, "f", "\\no\\such\\f", true, /*create=*/false),
                  HXCOMM_NOTCREATEFOLDER);
        // Here the file is missing on the PC, in the next call on the terminal; both report the
        // same result.
        EXPECT_EQ(Put(client, "missing", "g"), HXCOMM_FILENOTFOUND);
        EXPECT_EQ(Get(client, "missing", "g"), HXCOMM_FILENOTFOUND);
        return Bye(client);
    });
    EXPECT_EQ(ReadAll(pair.TerminalDir() / "f"), "old");
    EXPECT_FALSE(std::filesystem::exists(pair.PcDir() / "g"));
}

TEST(Stack, NonAsciiNamesCrossTheWireInTheTerminalsCodePage) {
    SessionPair pair;
    // In CP932 the name contains bytes equal to a backslash, so code that splits paths byte by
    // byte would cut it in two.
    const std::string name = "表示ソ.txt";  // both have 0x5C as a CP932 trail byte
    WriteAll(pair.TerminalDir() / "dir" / name, "abc");
    WriteAll(pair.PcDir() / name, "def");
    pair.Serve();
    std::string listed;
    pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        std::vector<HXCOMM_FileInfo> entries(1000);
        uint32_t count = 0;
        uint64_t free_space = 0;
        client.SetListingTargets(&count, &free_space, entries.data());
        ReqFindFile find;
        // Paths in requests are wire text, so the caller converts them before SetPath. In Put
        // below, only the terminal's path is converted; the PC's name stays local.
        find.SetPath(client.ToWireText("\\dir\\").c_str());
        EXPECT_EQ(Finish(client, find.Request(client, 5)), HXCOMM_OK);
        if (count == 1) listed = entries[0].filename;
        EXPECT_EQ(Put(client, name, client.ToWireText(("\\up\\" + name).c_str())), HXCOMM_OK);
        return Bye(client);
    });
    // The listed name is the full path and is back in the local code page, since it equals the
    // UTF-8 text.
    EXPECT_EQ(listed, "\\dir\\" + name);
    EXPECT_EQ(ReadAll(pair.TerminalDir() / "up" / name), "def");
}

TEST(Stack, DeflateTransferLongerThan65536BlocksSurvivesTheNumberWrap) {
    SessionPair pair(256);  // small packets: the block numbers wrap within 17 MB
    // 17 MiB is 17825792 bytes. Even with a full 256 bytes in each block that makes 69632 blocks,
    // above 65536; the data must be hard to compress, or fewer would be sent.
    const std::string data = RandomBytes(17 << 20, 11);
    WriteAll(pair.TerminalDir() / "long", data);
    pair.Serve(20);
    HXCOMM_RESULT r = pair.OnClient([&](CommClient& client) {
        EXPECT_EQ(Connect(client, 0x200), HXCOMM_OK);
        EXPECT_EQ(client.GetMaxSendSize(), 256);
        // The result of Get is kept, so that the outcome of Bye cannot replace it.
        HXCOMM_RESULT got = Get(client, "long", "long");
        Bye(client);
        return got;
    });
    EXPECT_EQ(r, HXCOMM_OK);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 17 MiB strings on a mismatch.
    EXPECT_TRUE(ReadAll(pair.PcDir() / "long") == data);
}
