#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>

#include "storage_fixture.h"
#include "transfer/core/storage_store.h"

namespace hxr::transfer::storage_test {
namespace {

constexpr rlim_t kSizeLimit = 4096;

// The first write past the limit fails (EFBIG); the handler then lifts the limit, so the rescue
// that follows can write.
void LiftLimit(int) {
    rlimit lim{};
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_FSIZE, &lim);
}

// Exit status of a store in a child: 1 stored, 2 one notice, error in the bits above.
int StoreInChild(const fs::path& source, const fs::path& target, int policy,
                 const std::function<bool()>& prepare) {
    return RunInChild([&] {
        if (!prepare()) return 255;
        RecordingSink sink;
        const StoreResult r = StoreReceivedFile(Q(source), Q(target), policy, &sink);
        return (r.stored ? 1 : 0) | (sink.Texts().size() == 1 ? 2 : 0) | (r.error << 2);
    });
}

struct FailureCase {
    const char* label;
    int policy;
    size_t old_size;
    size_t new_size;  // makes the write cross the limit
};

class WriteFailureTest : public StorageTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WriteFailureTest, KeepsThePreviousFileAndRescuesTheData) {
    const FailureCase& c = GetParam();
    const std::string old_bytes(c.old_size, 'o');
    const std::string new_bytes(c.new_size, 'n');
    WriteFile(recv_ / "f.dat", old_bytes);
    WriteFile(temp_ / "in", new_bytes);

    const int status = StoreInChild(temp_ / "in", recv_ / "f.dat", c.policy, [] {
        struct sigaction sa {};
        sa.sa_handler = LiftLimit;
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = kSizeLimit;
        return sigaction(SIGXFSZ, &sa, nullptr) == 0 && setrlimit(RLIMIT_FSIZE, &lim) == 0;
    });

    EXPECT_EQ(status, 2 | (31 << 2));  // not stored, told, a generic write error
    EXPECT_EQ(Names(recv_), std::vector<std::string>{"f.dat"});  // no new name, no temp file
    EXPECT_EQ(ReadFile(recv_ / "f.dat"), old_bytes);
    EXPECT_EQ(ReadFile(RescueFolder() / "f.dat"), new_bytes);
    EXPECT_FALSE(fs::exists(temp_ / "in"));
    const QStringList log = LogTexts();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith(QString::fromUtf8("の保存に失敗しました(31)")))
        << log[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Storage, WriteFailureTest,
                         ::testing::Values(FailureCase{"Append", 0, 3000, 2000},
                                           FailureCase{"NewName", 1, 100, 6000},
                                           FailureCase{"Overwrite", 2, 100, 6000}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(StorageTest, WriteFailureWithoutRescueLeavesTheFileInTheTempFolder) {
    WriteFile(recv_ / "f.dat", "old");
    const std::string new_bytes(6000, 'n');
    WriteFile(temp_ / "in", new_bytes);

    const int status = StoreInChild(temp_ / "in", recv_ / "f.dat", kSameFileOverwrite, [] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{kSizeLimit, kSizeLimit};
        return setrlimit(RLIMIT_FSIZE, &lim) == 0;
    });

    EXPECT_EQ(status & 3, 2);  // not stored, told
    EXPECT_EQ(ReadFile(recv_ / "f.dat"), "old");
    EXPECT_EQ(Names(recv_), std::vector<std::string>{"f.dat"});
    EXPECT_EQ(ReadFile(temp_ / "in"), new_bytes);
    EXPECT_TRUE(Names(RescueFolder()).empty());
    EXPECT_EQ(LogTexts().back(),
              QString::fromUtf8("ファイルコピーに失敗したため、%1にファイルを保存します。")
                  .arg(Q(temp_ / "in")));
}

int ChownEntry(const char* path, const struct stat*, int, FTW*) {
    return lchown(path, 65534, 65534);
}

// Drops root's right to write anything (the tests may run as root).
bool BecomeUnprivileged(const fs::path& root) {
    if (geteuid() != 0) return true;
    return nftw(root.c_str(), ChownEntry, 16, FTW_PHYS) == 0 && setgroups(0, nullptr) == 0 &&
           setgid(65534) == 0 && setuid(65534) == 0;
}

class ReadOnlyTargetTest : public StorageTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadOnlyTargetTest, IsRescuedAndKept) {
    WriteFile(recv_ / "ro.txt", "old");
    fs::permissions(recv_ / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
    WriteFile(temp_ / "in", "new");
    fs::create_directories(data_);
    const fs::path root = root_;

    const int status = StoreInChild(temp_ / "in", recv_ / "ro.txt", GetParam(),
                                    [&] { return BecomeUnprivileged(root); });

    EXPECT_EQ(status, 2 | (5 << 2));
    EXPECT_EQ(ReadFile(recv_ / "ro.txt"), "old");
    EXPECT_EQ(Names(recv_), std::vector<std::string>{"ro.txt"});
    EXPECT_EQ(ReadFile(RescueFolder() / "ro.txt"), "new");
}

INSTANTIATE_TEST_SUITE_P(Storage, ReadOnlyTargetTest,
                         ::testing::Values(kSameFileAppend, kSameFileOverwrite));

TEST_F(StorageTest, ReceiveFolderOnAnotherFileSystem) {
    struct stat shm {
    }, tmp{};
    if (stat("/dev/shm", &shm) != 0 || stat(temp_.c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    std::string pattern = "/dev/shm/hxr-storage-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path recv = pattern;
    WriteFile(recv / "f.txt", "old");
    WriteFile(temp_ / "a", "replaced");
    WriteFile(temp_ / "b", "renamed");

    EXPECT_TRUE(StoreReceivedFile(Q(temp_ / "a"), Q(recv / "f.txt"), 2, &sink_).stored);
    EXPECT_TRUE(StoreReceivedFile(Q(temp_ / "b"), Q(recv / "f.txt"), 1, &sink_).stored);
    EXPECT_EQ(ReadFile(recv / "f.txt"), "replaced");
    EXPECT_EQ(ReadFile(recv / "f~1.txt"), "renamed");
    EXPECT_EQ(Names(recv).size(), 2u);
    EXPECT_TRUE(sink_.Texts().isEmpty());
    fs::remove_all(recv);
}

}  // namespace
}  // namespace hxr::transfer::storage_test
