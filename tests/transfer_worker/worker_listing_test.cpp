// Listing patterns the library cannot take (wildcards), folders named without their trailing
// separator, and deleting such a folder as a tree.
#include <gtest/gtest.h>

#include "transfer_worker/worker_fixture.h"

namespace hxr::transfer::testing {
namespace {

struct PatternRow {
    const char* pattern;
    const char* asked;  // what the library is asked ("" = not asked at all)
    int result;
    std::vector<QString> kept;
};

class ListingPatternTest : public WorkerTest, public ::testing::WithParamInterface<PatternRow> {};

TEST_P(ListingPatternTest, ListsTheFolderAndKeepsTheMatches) {
    const PatternRow& row = GetParam();
    params_.retry_count = 0;
    lib_.SetListing("\\", {Entry("\\A.TXT"), Entry("\\b.bin"), Entry("\\noext"), Entry("\\d", 1)});
    lib_.SetListing("\\d", {Entry("\\d\\x.txt"), Entry("\\d\\s\\deep.txt")});
    Make({Cmd(kCmdList, row.pattern)});
    Connect();
    const ReplyMsg reply = Execute();
    EXPECT_EQ(reply.lparam, row.result);
    const auto finds = lib_.CallsOf("FindFile");
    if (*row.asked == '\0') {
        EXPECT_TRUE(finds.empty());
    } else {
        ASSERT_EQ(finds.size(), 1u);
        EXPECT_EQ(finds[0].a, row.asked);
    }
    std::vector<QString> names;
    for (const FoundEntry& e : worker_->FoundEntries()) names.push_back(e.name);
    EXPECT_EQ(names, row.kept);
    const QString pattern = QString::fromUtf8(row.pattern);
    EXPECT_EQ(Logged('S', WithCode(Arg(9081, {pattern}), row.result)), row.result != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListingPatternTest,
    ::testing::Values(PatternRow{"\\*.*", "\\", 0, {"\\A.TXT", "\\b.bin", "\\noext", "\\d"}},
                      PatternRow{"\\*", "\\", 0, {"\\A.TXT", "\\b.bin", "\\noext", "\\d"}},
                      PatternRow{"\\*.txt", "\\", 0, {"\\A.TXT"}},
                      PatternRow{"\\?.bin", "\\", 0, {"\\b.bin"}},
                      PatternRow{"*.bin", "\\", 0, {"\\b.bin"}},
                      // A folder without its trailing separator: its direct children.
                      PatternRow{"\\d", "\\d", 0, {"\\d\\x.txt"}},
                      PatternRow{"\\d*\\x.txt", "", HXCOMM_INCOMPLETE, {}}));

TEST_F(WorkerTest, FailedListing_IsLoggedWithItsCode) {
    params_.retry_count = 1;
    lib_.SetDefault("FindFile", HXCOMM_FILENOTFOUND);
    Make({Cmd(kCmdList, "\\gone\\")});
    Connect();
    EXPECT_EQ(Execute().lparam, HXCOMM_FILENOTFOUND);
    EXPECT_EQ(lib_.CountOf("FindFile"), 1);  // -309 is not retried
    EXPECT_TRUE(Logged('S', WithCode(Arg(9081, {"\\gone\\"}), HXCOMM_FILENOTFOUND)));
}

struct DeleteRow {
    const char* name;
    int first_remove;                  // the terminal's answer to removing the name itself
    int parent_kind;                   // what the parent's listing says of it (0: not listed)
    std::vector<std::string> removed;  // RemoveFile calls in order
    int result;
};

class DeleteKindTest : public WorkerTest, public ::testing::WithParamInterface<DeleteRow> {};

TEST_P(DeleteKindTest, AFolderWithoutTrailingSeparatorGoesAsATree) {
    const DeleteRow& row = GetParam();
    params_.retry_count = 0;
    lib_.Script("RemoveFile", {row.first_remove});
    if (row.parent_kind != 0) lib_.SetListing("\\p\\", {Entry("\\p\\D", row.parent_kind)});
    lib_.SetListing("\\p\\d\\", {Entry("\\p\\d\\a.txt")});
    Make({Cmd(kCmdDelete, row.name)});
    Connect();
    EXPECT_EQ(Execute().lparam, row.result);
    std::vector<std::string> removed;
    for (const LibCall& c : lib_.CallsOf("RemoveFile")) removed.push_back(c.a);
    EXPECT_EQ(removed, row.removed);
    const QString name = QString::fromUtf8(row.name);
    if (row.result == 0) {
        EXPECT_TRUE(Logged('S', Arg(9003, {name})));
    } else {
        EXPECT_TRUE(Logged('S', WithCode(Arg(9007, {name}), row.result)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeleteKindTest,
    ::testing::Values(
        // A file, or an empty folder, goes with one call.
        DeleteRow{"\\p\\d", 0, 1, {"\\p\\d"}, 0},
        // The terminal keeps a folder that holds entries: the listing names it a folder.
        DeleteRow{"\\p\\d", HXCOMM_OTHER, 1, {"\\p\\d", "\\p\\d\\a.txt", "\\p\\d"}, 0},
        // A file that could not be removed stays a failure.
        DeleteRow{"\\p\\d", HXCOMM_OTHER, 2, {"\\p\\d"}, HXCOMM_OTHER},
        DeleteRow{"\\p\\d", HXCOMM_FILENOTFOUND, 0, {"\\p\\d"}, HXCOMM_FILENOTFOUND},
        // No folder part: nothing to look the kind up in.
        DeleteRow{"d", HXCOMM_OTHER, 1, {"d"}, HXCOMM_OTHER}));

TEST_F(WorkerTest, DeleteOfARefusedName_DoesNotLookItUp) {
    lib_.Script("RemoveFile", {HXCOMM_REFUSED});
    lib_.SetListing("\\p\\", {Entry("\\p\\d", 1)});
    Make({Cmd(kCmdDelete, "\\p\\d")});
    Connect();
    EXPECT_EQ(Execute().lparam, HXCOMM_REFUSED);
    EXPECT_EQ(lib_.CountOf("FindFile"), 0);
}

}  // namespace
}  // namespace hxr::transfer::testing
