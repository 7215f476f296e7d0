#include "transfer/core/storage_store.h"

#include <map>

#include "storage_fixture.h"
#include "transfer/core/texts.h"

namespace hxr::transfer::storage_test {
namespace {

using Files = std::map<std::string, std::string>;

struct StoreCase {
    const char* label;
    Files before;        // the receive folder before the store
    const char* target;  // name the file is stored under
    int policy;
    const char* data;      // the received bytes
    Files after;           // the whole receive folder afterwards
    const char* log_text;  // the last log line, "{dir}" standing for the receive folder
};

const StoreCase kCases[] = {
    {"NewNameSkipsTakenNumbers",
     {{"report.txt", "old"}, {"report~1.txt", "one"}},
     "report.txt",
     1,
     "new",
     {{"report.txt", "old"}, {"report~1.txt", "one"}, {"report~2.txt", "new"}},
     "{dir}report~2.txtを名前を変えて保存で受信しました"},
    {"NewNameWithoutExtension",
     {{"README", "old"}},
     "README",
     1,
     "new",
     {{"README", "old"}, {"README~1", "new"}},
     "{dir}README~1を名前を変えて保存で受信しました"},
    {"NewNameOfAFreeName", {}, "a.txt", 1, "new", {{"a.txt", "new"}}, "{dir}a.txtを受信しました"},
    {"AppendOntoExisting",
     {{"log.dat", "abc"}},
     "log.dat",
     0,
     "def",
     {{"log.dat", "abcdef"}},
     "{dir}log.datを追加書き込みで受信しました"},
    {"AppendOntoMissing",
     {},
     "log.dat",
     0,
     "def",
     {{"log.dat", "def"}},
     "{dir}log.datを受信しました"},
    {"OverwriteExisting",
     {{"x.bin", "older and longer"}},
     "x.bin",
     2,
     "new",
     {{"x.bin", "new"}},
     "{dir}x.binを上書き保存で受信しました"},
    {"OverwriteMissing", {}, "x.bin", 2, "new", {{"x.bin", "new"}}, "{dir}x.binを受信しました"},
    {"ZeroLengthCreates", {}, "empty", 1, "", {{"empty", ""}}, "{dir}emptyを受信しました"},
    {"ZeroLengthLeavesAppendTarget",
     {{"keep", "kept"}},
     "keep",
     0,
     "",
     {{"keep", "kept"}},
     "{dir}keepを追加書き込みで受信しました"},
    {"ZeroLengthOverwrites",
     {{"keep", "gone"}},
     "keep",
     2,
     "",
     {{"keep", ""}},
     "{dir}keepを上書き保存で受信しました"},
    {"UnknownPolicyStoresUnderNewName",
     {{"r.txt", "old"}},
     "r.txt",
     7,
     "new",
     {{"r.txt", "old"}, {"r~1.txt", "new"}},
     "{dir}r~1.txtを名前を変えて保存で受信しました"},
    {"AppendFindsNameWithoutCase",
     {{"report.txt", "abc"}},
     "REPORT.TXT",
     0,
     "def",
     {{"report.txt", "abcdef"}},
     "{dir}report.txtを追加書き込みで受信しました"},
    {"OverwriteFindsNameWithoutCase",
     {{"report.txt", "old"}},
     "Report.Txt",
     2,
     "new",
     {{"report.txt", "new"}},
     "{dir}report.txtを上書き保存で受信しました"},
    {"NewNameTestsExistenceWithoutCase",
     {{"report.txt", "old"}, {"REPORT~1.TXT", "one"}},
     "Report.txt",
     1,
     "new",
     {{"REPORT~1.TXT", "one"}, {"Report~2.txt", "new"}, {"report.txt", "old"}},
     "{dir}Report~2.txtを名前を変えて保存で受信しました"},
};

class StoreTableTest : public StorageTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreTableTest, StoresUnderPolicy) {
    const StoreCase& c = GetParam();
    for (const auto& [name, bytes] : c.before) WriteFile(recv_ / name, bytes);
    WriteFile(temp_ / "in", c.data);

    const StoreResult r = StoreReceivedFile(Q(temp_ / "in"), Q(recv_ / c.target), c.policy, &sink_);

    EXPECT_TRUE(r.stored);
    EXPECT_EQ(r.error, 0);
    Files after;
    for (const std::string& name : Names(recv_)) after[name] = ReadFile(recv_ / name);
    EXPECT_EQ(after, c.after);  // nothing else, no temporary file left beside
    EXPECT_FALSE(fs::exists(temp_ / "in"));
    EXPECT_TRUE(sink_.Texts().isEmpty());
    const QStringList log = LogTexts();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.back(), QString::fromUtf8(c.log_text).replace("{dir}", Dir(recv_)));
}

INSTANTIATE_TEST_SUITE_P(Storage, StoreTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(StorageTest, UncreatableReceiveFolderRescuesTheFile) {
    WriteFile(root_ / "blocker", "a file where a folder should be");
    WriteFile(temp_ / "in", "payload");
    const fs::path folder = root_ / "blocker" / "recv";

    const StoreResult r = StoreReceivedFile(Q(temp_ / "in"), Q(folder / "f.txt"), 1, &sink_);

    EXPECT_FALSE(r.stored);
    EXPECT_EQ(r.error, 3);
    EXPECT_EQ(ReadFile(RescueFolder() / "f.txt"), "payload");
    EXPECT_FALSE(fs::exists(temp_ / "in"));
    const QString rescued =
        QString::fromUtf8("ファイルコピーに失敗したため、%1にファイルを保存します。")
            .arg(Dir(RescueFolder()));
    EXPECT_EQ(LogTexts(),
              (QStringList{
                  QString::fromUtf8("%1の作成に失敗しました(3)").arg(Q(folder)),
                  QString::fromUtf8("%1のオープンに失敗しました(3)").arg(Q(folder / "f.txt")),
                  rescued,
              }));
    EXPECT_EQ(sink_.Texts(), QStringList{rescued});
}

TEST_F(StorageTest, MissingSourceIsLoggedAndTouchesNothing) {
    fs::create_directories(recv_);
    const StoreResult r = StoreReceivedFile(Q(temp_ / "gone"), Q(recv_ / "f"), 0, &sink_);
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(r.error, 2);
    EXPECT_TRUE(Names(recv_).empty());
    EXPECT_FALSE(fs::exists(data_ / kStampFolder));
    EXPECT_EQ(
        LogTexts(),
        QStringList{QString::fromUtf8("%1のオープンに失敗しました(2)").arg(Q(temp_ / "gone"))});
    EXPECT_TRUE(sink_.Texts().isEmpty());
}

TEST_F(StorageTest, TargetPathOverTheLimitIsRescued) {
    WriteFile(temp_ / "in", "payload");
    const fs::path target = recv_ / std::string(250, 'd') / "f.txt";  // over 259 bytes
    const StoreResult r = StoreReceivedFile(Q(temp_ / "in"), Q(target), 2, &sink_);
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(r.error, 206);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(ReadFile(RescueFolder() / "f.txt"), "payload");
    EXPECT_EQ(LogTexts().front(),
              QString::fromUtf8("%1のオープンに失敗しました(206)").arg(Q(target)));
}

TEST_F(StorageTest, WithoutOwnerNothingIsPosted) {
    WriteFile(root_ / "blocker", "");
    WriteFile(temp_ / "in", "payload");
    const StoreResult r =
        StoreReceivedFile(Q(temp_ / "in"), Q(root_ / "blocker" / "x" / "f"), 0, nullptr);
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(ReadFile(RescueFolder() / "f"), "payload");
}

TEST_F(StorageTest, RescueTakesTheNextNumberInAStampFolderInUse) {
    WriteFile(RescueFolder() / "f", "earlier");
    WriteFile(temp_ / "in", "payload");
    EXPECT_TRUE(RescueCopy(Q(temp_ / "in"), QStringLiteral("sub\\f"), &sink_));
    EXPECT_EQ(ReadFile(RescueFolder() / "f"), "earlier");
    EXPECT_EQ(ReadFile(RescueFolder() / "f~1"), "payload");
    EXPECT_TRUE(fs::exists(temp_ / "in"));  // a rescue copies; the store removes the source
    EXPECT_EQ(sink_.Texts().size(), 1);
}

TEST(RescueStampTest, FolderNameFromLocalTimeAndTicks) {
    EXPECT_EQ(RescueFolderName(kStamp), QStringLiteral("20240506070809_0000001234/"));
    EXPECT_EQ(RescueFolderName(RescueStamp{2038, 1, 19, 3, 14, 8, 4294967295u}),
              QStringLiteral("20380119031408_4294967295/"));
}

}  // namespace
}  // namespace hxr::transfer::storage_test
