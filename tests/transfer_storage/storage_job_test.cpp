#include "transfer/core/storage_job.h"

#include <optional>

#include "linkengine/records/text_util.h"
#include "storage_fixture.h"

namespace hxr::transfer::storage_test {
namespace {

class StorageJobTest : public StorageTest {
  protected:
    StorageJob Job(const char* terminal, bool subfolder, const QString& name, int policy = 1) {
        StorageJob job;
        CopyText(job.destination.ht.term_name, terminal);
        job.destination.recv_dir = Q(recv_);  // without a trailing separator on purpose
        job.destination.temp_recv_dir = Dir(temp_);
        job.destination.exist_sub_recv_dir = subfolder ? 1 : 0;
        job.destination.same_file_policy = policy;
        job.file_name = name;
        return job;
    }
};

TEST_F(StorageJobTest, ListenTargetsStayInsideTheirFolders) {
    const struct {
        const char* terminal;
        bool subfolder;
        const char* name;
        std::optional<const char*> source;  // below temp; nullopt: refused
        std::optional<const char*> target;  // below recv; nullopt: refused
        int refused;
    } cases[] = {
        {"HT01", true, "a.txt", "a.txt", "HT01/a.txt", 0},
        {"HT01", false, "a.txt", "a.txt", "a.txt", 0},
        {"", true, "a.txt", "a.txt", "a.txt", 0},
        {"..", true, "a.txt", "a.txt", "_/a.txt", 0},
        {"...", true, "a.txt", "a.txt", "_/a.txt", 0},
        {"HT/../01", true, "x", "x", "HT_.._01/x", 0},
        {"a\tb\\c", true, "x", "x", "a_b_c/x", 0},
        {"HT01", true, "A:\\data\\x.txt", "data/x.txt", "HT01/data/x.txt", 0},
        {"HT01", true, "\\RamDisk\\x.txt", "RamDisk/x.txt", "HT01/RamDisk/x.txt", 0},
        {"HT01", true, "sub\\..\\x.txt", "x.txt", "HT01/x.txt", 0},
        {"HT01", true, "sub/./y/../x.txt", "sub/x.txt", "HT01/sub/x.txt", 0},
        {"HT01", true, "..\\x.txt", std::nullopt, std::nullopt, 5},
        {"HT01", true, "\\..\\..\\etc\\passwd", std::nullopt, std::nullopt, 5},
        {"HT01", true, "sub\\..", std::nullopt, std::nullopt, 123},
        {"HT01", true, "", std::nullopt, std::nullopt, 123},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.terminal) + " | " + c.name);
        const StoreRequest rq = ListenJobRequest(Job(c.terminal, c.subfolder, c.name));
        if (c.source) {
            EXPECT_EQ(rq.source_refused, 0);
            EXPECT_EQ(rq.source, Q(temp_ / *c.source));
        } else {
            EXPECT_EQ(rq.source_refused, c.refused);
        }
        if (c.target) {
            EXPECT_EQ(rq.target_refused, 0);
            EXPECT_EQ(rq.target, Q(recv_ / *c.target));
        } else {
            EXPECT_EQ(rq.target_refused, c.refused);
        }
        EXPECT_EQ(rq.policy, 1);
    }
}

TEST_F(StorageJobTest, TerminalFolderIsFoundWithoutCase) {
    fs::create_directories(recv_ / "ht01");
    EXPECT_EQ(ListenJobRequest(Job("HT01", true, "a.txt")).target, Q(recv_ / "ht01" / "a.txt"));
}

TEST_F(StorageJobTest, ListenJobStoresIntoTheTerminalFolder) {
    WriteFile(temp_ / "data" / "a.txt", "abc");
    const StoreResult r =
        StoreListenJob(Job("HT01", true, QStringLiteral("A:\\data\\a.txt"), 0), &sink_);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(ReadFile(recv_ / "HT01" / "data" / "a.txt"), "abc");
    EXPECT_FALSE(fs::exists(temp_ / "data" / "a.txt"));
}

TEST_F(StorageJobTest, NameEscapingThroughALinkIsRescued) {
    fs::create_directories(root_ / "outside");
    fs::create_directories(recv_ / "HT01");
    fs::create_directory_symlink(root_ / "outside", recv_ / "HT01" / "link");
    WriteFile(temp_ / "link" / "x.txt", "payload");

    const StoreResult r = StoreListenJob(Job("HT01", true, QStringLiteral("link\\x.txt")), &sink_);

    EXPECT_FALSE(r.stored);
    EXPECT_EQ(r.error, 5);
    EXPECT_TRUE(Names(root_ / "outside").empty());
    EXPECT_EQ(ReadFile(RescueFolder() / "x.txt"), "payload");
    EXPECT_FALSE(fs::exists(temp_ / "link" / "x.txt"));
    const QString rescued =
        QString::fromUtf8("ファイルコピーに失敗したため、%1にファイルを保存します。")
            .arg(Dir(RescueFolder()));
    EXPECT_EQ(sink_.Texts(), QStringList{rescued});
    EXPECT_EQ(LogTexts(), (QStringList{QString::fromUtf8("%1のオープンに失敗しました(5)")
                                           .arg(Q(recv_ / "HT01" / "link\\x.txt")),
                                       rescued}));
}

TEST_F(StorageJobTest, NameEscapingTheTempFolderIsNeverRead) {
    WriteFile(root_ / "secret", "not received");
    const StoreResult r = StoreListenJob(Job("HT01", false, QStringLiteral("..\\secret")), &sink_);
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(r.error, 5);
    EXPECT_EQ(ReadFile(root_ / "secret"), "not received");
    EXPECT_TRUE(Names(recv_).empty());
    EXPECT_FALSE(fs::exists(RescueFolder()));
}

TEST_F(StorageJobTest, CommandReceiveStoresTheLastComponent) {
    WriteFile(temp_ / "sub" / "x.txt", "abc");
    CFileCmd cmd;
    cmd.kind = kCmdReceive;
    cmd.local_file_name = QStringLiteral("sub\\x.txt");
    cmd.temp_path = Dir(temp_);
    cmd.recv_dir = Q(recv_) + QStringLiteral("\\HT01\\sub\\");  // as the worker makes it
    cmd.same_file_policy = 2;
    cmd.error_code = -1;

    EXPECT_TRUE(StoreCommandReceive(cmd, &sink_).stored);
    EXPECT_EQ(cmd.error_code, 0);
    EXPECT_EQ(ReadFile(recv_ / "HT01" / "sub" / "x.txt"), "abc");
    EXPECT_EQ(cmd.same_file_policy, 2);

    EXPECT_FALSE(StoreCommandReceive(cmd, &sink_).stored);  // the temp copy is gone now
    EXPECT_EQ(cmd.error_code, 2);
}

}  // namespace
}  // namespace hxr::transfer::storage_test
