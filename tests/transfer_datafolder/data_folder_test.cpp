/*
 * Checks how the data folder is picked, created and turned into file paths. ChooseDataFolder is
 * given hand-built sources, so its order of preference is tested without touching the environment.
 * The tests of DataFolderSourcesFromEnvironment and EnsureDataFolder set real variables through
 * ScopedEnv and look at what comes back or appears on disk. Environment and umask belong to the
 * whole process, so a test that changes them puts them back before the next one runs. All folders
 * are made below a temporary folder owned by the fixture.
 */
#include "transfer/core/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sys_error.h"

namespace hxr::transfer {
namespace {

// Sets (or, with nullopt, unsets) an environment variable for one test.
class ScopedEnv {
  public:
    // The old value is copied into a string before setenv or unsetenv runs, because the pointer
    // from getenv may no longer be valid after either call.
    ScopedEnv(const char* name, std::optional<QString> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->toLocal8Bit().constData(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Two objects for the same variable may be nested in one scope. They are destroyed in reverse
    // order, so the outer one runs last and brings back the first value.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty optional means the variable was not set, which differs from set to an empty text and
    // is restored with unsetenv.
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
  protected:
    QString Tmp(const QString& name) const { return dir_.filePath(name); }
    // GoogleTest builds a new fixture for each test, so every test starts with an empty folder.
    QTemporaryDir dir_;
};

TEST_F(DataFolderTest, Choice_FollowsTheOrderOfSources) {
    // Only "shared" and "a-file" exist. "given", "xdg" and "home" are never made, so the choice
    // must not depend on those folders being there.
    ASSERT_TRUE(QDir().mkpath(Tmp("shared")));
    QFile file(Tmp("a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString kSub = QStringLiteral("hxr/DataTransferSoftware/");
    struct Case {
        const char* what;
        DataFolderSources sources;
        QString expected;
    };
    // The sources are listed in the order data_dir, shared_folders, xdg_data_home, home. With
    // "missing" and "a-file" as shared folders, neither is a writable folder, so the choice falls
    // to xdg and gains the program's subfolder; a given or shared folder is used as it is.
    const Case cases[] = {
        {"HXR_DATA_DIR wins",
         {Tmp("given"), {Tmp("shared")}, Tmp("xdg"), Tmp("home")},
         Tmp("given") + "/"},
        {"HXR_DATA_DIR with its slash kept once",
         {Tmp("given/"), {}, {}, Tmp("home")},
         Tmp("given") + "/"},
        {"a writable shared folder",
         {{}, {Tmp("missing"), Tmp("shared")}, Tmp("xdg"), Tmp("home")},
         Tmp("shared") + "/"},
        {"no shared folder: XDG_DATA_HOME",
         {{}, {Tmp("missing"), Tmp("a-file")}, Tmp("xdg"), Tmp("home")},
         Tmp("xdg") + "/" + kSub},
        {"only HOME",
         {{}, {Tmp("missing")}, {}, Tmp("home")},
         Tmp("home") + "/.local/share/" + kSub},
        {"a relative XDG_DATA_HOME is ignored",
         {{}, {}, QStringLiteral("relative/data"), Tmp("home")},
         Tmp("home") + "/.local/share/" + kSub},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseDataFolder(c.sources), c.expected) << c.what;
}

TEST_F(DataFolderTest, Choice_RelativeDataDirIsTakenFromTheCurrentFolder) {
    EXPECT_EQ(ChooseDataFolder({QStringLiteral("rel/dir"), {}, {}, {}}),
              QDir::current().absoluteFilePath(QStringLiteral("rel/dir")) + "/");
}

TEST_F(DataFolderTest, Choice_SharedFolderTheUserMayNotWriteIsPassedOver) {
    ASSERT_TRUE(QDir().mkpath(Tmp("shared")));
    // QTemporaryDir makes its folder with mode 0700. Without 0755 the child with the dropped user
    // could not even reach "shared", and the test would pass without the write permission being
    // looked at.
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Tmp("shared")).constData(), 0555), 0);
    const DataFolderSources sources{{}, {Tmp("shared")}, Tmp("xdg"), {}};
    const QString expected = Tmp("xdg") + "/hxr/DataTransferSoftware/";
    if (::geteuid() != 0) {
        EXPECT_EQ(ChooseDataFolder(sources), expected);
        return;
    }
    // Root may write everywhere: ask as an ordinary user.
    const pid_t child = ::fork();
    // The user is dropped in a child process because root rights cannot be regained after setuid,
    // and later tests still need them.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process may no longer change its group. The child
        // leaves with _exit, so it does not run the fixture's clean-up, which would remove the
        // folder under the parent.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && ChooseDataFolder(sources) == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS only has a meaning when the child ended by itself, so a child killed by a signal
    // counts as a failure here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DataFolderTest, Sources_ComeFromTheEnvironment) {
    const ScopedEnv data("HXR_DATA_DIR", Tmp("data"));
    const ScopedEnv xdg("XDG_DATA_HOME", Tmp("xdg"));
    const ScopedEnv home("HOME", Tmp("home"));
    const DataFolderSources sources = DataFolderSourcesFromEnvironment();
    EXPECT_EQ(sources.data_dir, Tmp("data"));
    // The shared folder comes from a constant, not from a variable.
    EXPECT_EQ(sources.shared_folders, QStringList{QString::fromLatin1(kSystemDataFolder)});
    EXPECT_EQ(sources.xdg_data_home, Tmp("xdg"));
    EXPECT_EQ(sources.home, Tmp("home"));
}

TEST_F(DataFolderTest, Sources_WithoutHomeUseThePasswordDatabase) {
    const ScopedEnv home("HOME", std::nullopt);
    EXPECT_FALSE(DataFolderSourcesFromEnvironment().home.isEmpty());
}

TEST_F(DataFolderTest, Ensure_MakesTheFolderWithParentsAndNamesItsFiles) {
    const ScopedEnv data("HXR_DATA_DIR", Tmp("a/b/c"));
    const DataFolderResult result = EnsureDataFolder();
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.path, Tmp("a/b/c/"));
    EXPECT_TRUE(QFileInfo(Tmp("a/b/c")).isDir());
    EXPECT_EQ(ProgramFolder(), Tmp("a/b/c/"));
    EXPECT_EQ(SettingsFilePath(), Tmp("a/b/c/HxrTransfer.ini"));
    EXPECT_EQ(LogFilePath(), Tmp("a/b/c/HxrTransfer.log"));

    // This hides the first value of the same variable. The next call must follow it at once, so an
    // earlier success may not be cached.
    const ScopedEnv other("HXR_DATA_DIR", Tmp("other"));
    EXPECT_EQ(EnsureDataFolder().path, Tmp("other/"));
    EXPECT_TRUE(QFileInfo(Tmp("other")).isDir());
}

TEST_F(DataFolderTest, Make_NeverWorldWritable) {
    // With an umask of 0 nothing is masked away, so the missing write bit for others must come
    // from MakeDataFolder itself. The umask is put back before the first assertion, which could
    // leave the test early.
    const mode_t old_umask = ::umask(0);
    const DataFolderResult result = MakeDataFolder(Tmp("open/data"));
    ::umask(old_umask);
    ASSERT_EQ(result.error, 0);
    // Both levels were created by the call, so the parent is held to the same mode as the folder
    // itself.
    for (const char* name : {"open", "open/data"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(Tmp(name)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0775u) << name;
    }
}

TEST_F(DataFolderTest, Make_ExistingFolderIsFine) {
    ASSERT_TRUE(QDir().mkpath(Tmp("there")));
    EXPECT_EQ(MakeDataFolder(Tmp("there")).error, 0);
}

TEST_F(DataFolderTest, Make_FailureLeavesNothingHalfMade) {
    QFile file(Tmp("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        const char* what;
        QString folder;
        int error;
    };
    // The last name is a single part of 260 bytes below "long", which does not exist yet. The
    // listing after each case must show "file" alone, so "long" may not stay behind either.
    const Case cases[] = {
        {"a parent that is a file", Tmp("file/x/y"), plat::kErrPathNotFound},
        {"the folder is a file", Tmp("file"), plat::kErrPathNotFound},
        {"260 bytes and more", Tmp("long/") + QString(260, u'n'), plat::kErrFilenameTooLong},
    };
    for (const Case& c : cases) {
        const DataFolderResult result = MakeDataFolder(c.folder);
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("file")})
            << c.what;
    }
}

TEST_F(DataFolderTest, Ensure_FailureIsReturnedAndNotRemembered) {
    QFile file(Tmp("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const ScopedEnv data("HXR_DATA_DIR", Tmp("file/data"));
    EXPECT_EQ(EnsureDataFolder().error, plat::kErrPathNotFound);
    // Removing the file clears the way, and the same path must now succeed: the earlier error may
    // not stick.
    ASSERT_TRUE(QFile::remove(Tmp("file")));
    EXPECT_EQ(EnsureDataFolder().error, 0);
}

}  // namespace
}  // namespace hxr::transfer
