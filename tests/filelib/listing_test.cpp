/*
 * Checks folder listings as a terminal asks for them. FileFind takes a wire path or pattern, fills
 * Entries() with up to 1000 records and returns their count, and FindFileIter hands those records
 * out as raw bytes. Reading through the iterator moves the position in a long listing, and
 * FileFind with the continue text then yields the next piece. So the order of calls matters: find,
 * send, continue.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "linkengine/session/file_lib.h"
#include "linkengine/session/file_listing.h"
#include "temp_folder.h"

namespace {

class ListingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp.MakeDir("recv");
        tmp.MakeDir("send");
    }
    std::vector<std::string> Names(uint32_t count) {
        std::vector<std::string> out;
        for (uint32_t i = 0; i < count; ++i) out.emplace_back(lib.Entries()[i].filename);
        return out;
    }
    std::vector<std::string> List(const std::string& wire) { return Names(lib.FileFind(wire)); }
    // Sends every entry of the job's listing through the iterator, as the listing job does.
    std::vector<HXCOMM_FileInfo> SendAll() {
        FindFileIter it(lib);
        std::vector<HXCOMM_FileInfo> out;
        // Seven records do not divide a full piece: 1000 = 142 * 7 + 6, so the last read is a
        // short one with 6 records.
        HXCOMM_FileInfo buf[7];
        for (;;) {
            long n = it.Read(buf, sizeof buf);
            EXPECT_EQ(n % static_cast<long>(sizeof(HXCOMM_FileInfo)), 0);
            if (n <= 0) break;
            out.insert(out.end(), buf, buf + n / static_cast<long>(sizeof(HXCOMM_FileInfo)));
        }
        return out;
    }

    TempFolder tmp;
    hxr::MasterListing master;
    FileLib lib{hxr::PathMap(tmp / "send", tmp / "recv", true), master};
};

TEST_F(ListingTest, LongListingComesInPiecesOfAThousand) {
    for (int i = 0; i < 2500; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "big/f%04d.dat", i);
        tmp.Write(std::string("send/") + name, "");
    }
    std::set<std::string> seen;
    const uint32_t pieces[] = {1000, 1000, 500, 0};
    std::string wire = "big\\";
    for (uint32_t expected : pieces) {
        ASSERT_EQ(lib.FileFind(wire), expected);
        // Counting again (the listing job lists once more) does not move the position.
        ASSERT_EQ(lib.FileFind(wire), expected);
        // Sending is what moves the position on. After pieces of 1000, 1000 and 500 the fourth
        // request finds nothing left and returns 0.
        std::vector<HXCOMM_FileInfo> sent = SendAll();
        ASSERT_EQ(sent.size(), expected);
        // insert reports false for a name seen before, so no entry may come twice; the total of
        // 2500 below shows that none is lost.
        for (const auto& e : sent) EXPECT_TRUE(seen.insert(e.filename).second) << e.filename;
        wire = std::string(hxr::kListingContinuePath);
    }
    EXPECT_EQ(seen.size(), 2500u);
    EXPECT_EQ(*seen.begin(), "big\\f0000.dat");
}

TEST_F(ListingTest, ContinuationIsComparedAsSent) {
    tmp.Write("send/Windows/kernel.dll/x.txt", "");
    // Only the exact text continues; any other spelling is an ordinary path.
    EXPECT_EQ(List("\\windows\\kernel.dll\\"),
              std::vector<std::string>{"\\windows\\kernel.dll\\x.txt"});
    // The one entry found above was never sent through an iterator, so continuing finds it still
    // waiting.
    EXPECT_EQ(lib.FileFind(hxr::kListingContinuePath), 1u);
}

TEST_F(ListingTest, PatternsFollowTheTerminalRules) {
    for (const char* f : {"send/d/a.txt", "send/d/B.TXT", "send/d/readme", "send/d/ab.dat",
                          "send/d/sub/inner.txt"}) {
        tmp.Write(f, "12345");
    }
    using V = std::vector<std::string>;
    // *.* also matches names without a dot, here readme and the folder sub. The order ignores
    // case: ab.dat comes before B.TXT, though 'B' sorts before 'a' in ASCII.
    EXPECT_EQ(List("d\\*.*"), (V{"d\\a.txt", "d\\ab.dat", "d\\B.TXT", "d\\readme", "d\\sub"}));
    EXPECT_EQ(List("d\\*.txt"), (V{"d\\a.txt", "d\\B.TXT"}));
    EXPECT_EQ(List("d\\?.txt"), (V{"d\\a.txt", "d\\B.TXT"}));
    EXPECT_EQ(List("d\\??.*"), (V{"d\\ab.dat"}));
    EXPECT_EQ(List("D\\*."), (V{"D\\readme", "D\\sub"}));  // folder named as the terminal did
    // An existing folder lists its contents, first level only.
    EXPECT_EQ(List("d"), (V{"d\\a.txt", "d\\ab.dat", "d\\B.TXT", "d\\readme", "d\\sub"}));
    EXPECT_EQ(List("A:\\d\\sub\\"), (V{"A:\\d\\sub\\inner.txt"}));
    EXPECT_EQ(List("d\\none*"), V{});
    EXPECT_EQ(List("missing\\*"), V{});
}

TEST_F(ListingTest, EntriesDescribeFilesAndFolders) {
    tmp.Write("send/d/file.bin", std::string(1234, 'x'));
    tmp.MakeDir("send/d/folder");
    std::tm tm{};
    tm.tm_year = 2021 - 1900;
    // Months count from 0 here, so 6 is July and appears as 7 in the entry.
    tm.tm_mon = 6;
    tm.tm_mday = 15;
    tm.tm_hour = 13;
    tm.tm_min = 14;
    tm.tm_sec = 15;
    // Lets mktime work out daylight saving itself. mktime reads the fields as local time, so the
    // match below shows that entries carry local time as well.
    tm.tm_isdst = -1;
    time_t t = mktime(&tm);
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (tmp / "send/d/file.bin").c_str(), times, 0), 0);

    ASSERT_EQ(lib.FileFind("d\\"), 2u);
    const HXCOMM_FileInfo& f = lib.Entries()[0];
    EXPECT_STREQ(f.filename, "d\\file.bin");
    // The attribute of an entry has its own code, 2 for a file and 1 for a folder, not the bits
    // that LookUp reports.
    EXPECT_EQ(f.attribute, 2);
    EXPECT_EQ(f.filesize, 1234u);
    EXPECT_EQ(f.reserved, 0u);
    EXPECT_EQ(f.year, 2021);
    EXPECT_EQ(f.month, 7);
    EXPECT_EQ(f.day, 15);
    EXPECT_EQ(f.hour, 13);
    EXPECT_EQ(f.minute, 14);
    EXPECT_EQ(f.second, 15);
    const HXCOMM_FileInfo& d = lib.Entries()[1];
    EXPECT_STREQ(d.filename, "d\\folder");
    EXPECT_EQ(d.attribute, 1);
}

TEST_F(ListingTest, SingleFileIsListedAlone) {
    tmp.Write("send/d/Only.txt", "abc");
    tmp.Write("send/d/other.txt", "abc");
    ASSERT_EQ(lib.FileFind("d\\ONLY.TXT"), 1u);
    EXPECT_STREQ(lib.Entries()[0].filename, "d\\Only.txt");
    EXPECT_EQ(lib.Entries()[0].filesize, 3u);
}

TEST_F(ListingTest, ListingNeverLooksOutsideTheFolder) {
    tmp.Write("outside/secret.txt", "s");
    tmp.Write("send/d/inside.txt", "i");
    ASSERT_EQ(symlink((tmp / "outside/secret.txt").c_str(), (tmp / "send/d/link.txt").c_str()), 0);
    ASSERT_EQ(symlink((tmp / "outside").c_str(), (tmp / "send/out").c_str()), 0);
    EXPECT_EQ(List("d\\"), std::vector<std::string>{"d\\inside.txt"});
    EXPECT_EQ(List("out\\"), std::vector<std::string>{});
    EXPECT_EQ(List("..\\outside\\"), std::vector<std::string>{});
}

TEST_F(ListingTest, IteratorReadsWholeRecordsOnly) {
    for (const char* f : {"send/a", "send/b", "send/c"}) tmp.Write(f, "");
    ASSERT_EQ(lib.FileFind("\\"), 3u);
    FindFileIter it(lib);
    // A record is 288 bytes, so the buffer holds two with 100 bytes to spare: the three entries
    // come as 576 bytes, then 288, then 0.
    std::vector<unsigned char> buf(2 * sizeof(HXCOMM_FileInfo) + 100);
    // This 0 looks the same as the end of the listing, so a caller has to offer room for at least
    // one record. Nothing is used up: all three entries still follow.
    EXPECT_EQ(it.Read(buf.data(), sizeof(HXCOMM_FileInfo) - 1), 0);  // not even one fits
    EXPECT_EQ(it.Read(buf.data(), static_cast<long>(buf.size())), 2 * 288);
    EXPECT_EQ(it.Read(buf.data(), static_cast<long>(buf.size())), 288);
    EXPECT_EQ(it.Read(buf.data(), static_cast<long>(buf.size())), 0);
    EXPECT_EQ(it.Write(buf.data(), 1), -1);
}

TEST_F(ListingTest, ContinuationWithoutListingIsEmpty) {
    EXPECT_EQ(lib.FileFind(hxr::kListingContinuePath), 0u);
}

}  // namespace
