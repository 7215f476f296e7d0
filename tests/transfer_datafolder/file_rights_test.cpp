/*
 * Checks the mode and group a file ends up with, depending on the folder it lies in.
 * GrantSharedAccess is run on files built by MakeFile with an exact mode, and CommLogWriter is
 * checked for giving a log those rights when it opens it. In a group-writable folder the file must
 * get 0664 and the folder's group; in a private one it keeps its own mode and group, but loses
 * write access for others. The fixture fixes the umask, since the modes of new files depend on it.
 * Tests that need a second group are skipped for a user who has none.
 */
#include "transfer/core/file_rights.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "platform/sys_error.h"
#include "transfer/core/comm_log_writer.h"

namespace hxr::transfer {
namespace {

// Uses EXPECT because ASSERT needs a function returning void. On failure the zeroed struct is
// returned, whose mode matches none of the expected ones.
struct stat Stat(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// A group other than the one files get by default, which this user may give files.
std::optional<gid_t> OtherGroup() {
    // Root may give a file to any group number, even one with no entry in the group database.
    if (::geteuid() == 0) return gid_t{4242};
    // The first getgroups call with size 0 only returns the count, the second fills the list, and
    // the resize trims it to what was really delivered.
    std::vector<gid_t> groups(static_cast<size_t>(::getgroups(0, nullptr)));
    groups.resize(static_cast<size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
    for (gid_t g : groups) {
        // The effective group is what a new file normally gets, so a test using it could not tell
        // a changed group from an untouched one.
        if (g != ::getegid()) return g;
    }
    return std::nullopt;
}

class FileRightsTest : public ::testing::Test {
  protected:
    // A fixed umask makes the results independent of the user's shell: a file asked for with 0666
    // becomes 0644. TearDown also runs after a failed assertion, so the old value returns in any
    // case.
    void SetUp() override { old_umask_ = ::umask(022); }
    void TearDown() override { ::umask(old_umask_); }

    // A folder with that mode (and group, when given) holding a file of `file_mode`.
    QString MakeFile(const char* folder, mode_t folder_mode, std::optional<gid_t> group,
                     mode_t file_mode) {
        const QString dir = dir_.filePath(QString::fromLatin1(folder));
        EXPECT_TRUE(QDir().mkpath(dir));
        const QByteArray dir_name = QFile::encodeName(dir);
        // An owner of -1 leaves the owner as it is, so an ordinary user who belongs to the group
        // may make this call.
        if (group) {
            EXPECT_EQ(::chown(dir_name.constData(), static_cast<uid_t>(-1), *group), 0);
        }
        // Unlike the mode given at creation, chmod is not cut by the umask, so group write and
        // setgid arrive as asked.
        EXPECT_EQ(::chmod(dir_name.constData(), folder_mode), 0);
        const QString path = dir + QStringLiteral("/HxrTransfer.ini");
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0600);
        EXPECT_GE(fd, 0);
        // The mode is set after opening because open applies the umask: 0666 would come out as
        // 0644 and the world-writable cases would test nothing.
        EXPECT_EQ(::fchmod(fd, file_mode), 0);
        ::close(fd);
        return path;
    }

    QTemporaryDir dir_;
    mode_t old_umask_ = 0;
};

TEST_F(FileRightsTest, SharedFolder_FileGets0664AndTheFoldersGroup) {
    const std::optional<gid_t> group = OtherGroup();
    if (!group) GTEST_SKIP() << "this user has a single group";
    struct Case {
        const char* folder;
        mode_t folder_mode;
        mode_t file_mode;
    };
    // A file made in a setgid folder already inherits the group. In the plain 0775 folder it gets
    // the process's own group, so there GrantSharedAccess has to change it. The modes cover both
    // directions: 0600 gains bits and 0666 loses one.
    const Case cases[] = {
        {"setgid", 02775, 0600},
        {"group-writable", 0775, 0644},
        {"world-writable-file", 02775, 0666},
    };
    for (const Case& c : cases) {
        const QString path = MakeFile(c.folder, c.folder_mode, group, c.file_mode);
        EXPECT_EQ(GrantSharedAccess(path), 0) << c.folder;
        const struct stat st = Stat(path);
        EXPECT_EQ(st.st_mode & 07777, 0664u) << c.folder;
        EXPECT_EQ(st.st_gid, *group) << c.folder;
    }
}

TEST_F(FileRightsTest, PrivateFolder_KeepsTheModeButNeverWorldWritable) {
    struct Case {
        const char* folder;
        mode_t file_mode;
        mode_t expected;
    };
    // Only the write bit for others is removed: 0666 becomes 0664, while 0600 is not widened.
    const Case cases[] = {
        {"own-0644", 0644, 0644},
        {"own-0600", 0600, 0600},
        {"own-0666", 0666, 0664},
    };
    for (const Case& c : cases) {
        const QString path = MakeFile(c.folder, 0755, std::nullopt, c.file_mode);
        const gid_t group_before = Stat(path).st_gid;
        EXPECT_EQ(GrantSharedAccess(path), 0) << c.folder;
        const struct stat st = Stat(path);
        EXPECT_EQ(st.st_mode & 07777, c.expected) << c.folder;
        EXPECT_EQ(st.st_gid, group_before) << c.folder;
    }
}

TEST_F(FileRightsTest, MissingFile_IsAnError) {
    EXPECT_EQ(GrantSharedAccess(dir_.filePath(QStringLiteral("none.ini"))), plat::kErrFileNotFound);
}

TEST_F(FileRightsTest, OpenedLog_GetsTheFoldersRights) {
    const std::optional<gid_t> group = OtherGroup();
    if (!group) GTEST_SKIP() << "this user has a single group";
    const QString shared = dir_.filePath(QStringLiteral("shared"));
    const QString own = dir_.filePath(QStringLiteral("own"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), static_cast<uid_t>(-1), *group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 02775), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0755), 0);

    CommLogWriter shared_log;
    ASSERT_TRUE(shared_log.Open(shared + QStringLiteral("/HxrTransfer.log")));
    // The file is looked at while the writer still has it open, so the rights must be in place
    // after Open and not only after closing. The umask of 022 alone would give 0644, not the 0664
    // expected here.
    const struct stat in_shared = Stat(shared + QStringLiteral("/HxrTransfer.log"));
    EXPECT_EQ(in_shared.st_mode & 07777, 0664u);
    EXPECT_EQ(in_shared.st_gid, *group);

    CommLogWriter own_log;
    ASSERT_TRUE(own_log.Open(own + QStringLiteral("/HxrTransfer.log")));
    EXPECT_EQ(Stat(own + QStringLiteral("/HxrTransfer.log")).st_mode & 07777, 0644u);  // the umask
}

}  // namespace
}  // namespace hxr::transfer
