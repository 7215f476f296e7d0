// Profile files on disk: loading any file, saves that change only what changed and replace the
// file in one rename, saves of two processes, and saves that fail.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ini_profile.h"
#include "platform/sys_error.h"

namespace fs = std::filesystem;
using plat::ini::LoadProfile;
using plat::ini::ProfilePut;
using plat::ini::SaveProfile;

namespace {

// A fresh folder for one test, removed with its contents at the end of the scope. Copying is
// deleted because two owners of one path would both remove it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "hxr-ini-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the writable buffer of
        // `pattern`. path_ is set after that call and so holds the real name.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may leave the folder at mode 0555, and entries cannot be unlinked from a folder
        // without write permission, so the owner bits are added back first. The error_code
        // overloads report failures without throwing, which matters in a destructor.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const char* name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement. Callers
    // can stat, load or chmod the file straight away.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode and stream buffer iterators keep each byte, CR and NUL included. A file that
    // cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct stat Stat(const std::string& path) {
    // Zeroed first, so a failed stat gives mode 0 and inode 0 instead of stack garbage.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order; sorting lets the tests compare whole lists and so
    // notice a leftover temporary file.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
int InChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    // _exit skips the destructors and exit handlers copied from the parent. With a plain return
    // the child would go on running the remaining tests and would remove the parent's TempDir.
    if (pid == 0) ::_exit(body() & 0xff);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Leaves root's powers, so that file modes bind as they do for a user.
bool DropRoot() {
    if (::geteuid() != 0) return true;
    // The order matters: changing the groups and the gid needs root, which setuid gives up for
    // good. Any failing step makes the result false, so a caller does not go on with half-dropped
    // rights.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

const std::string kJapanese = "\xe6\x97\xa5\xe6\x9c\xac";  // two characters, UTF-8

TEST(IniLoad, MissingOrUnreadableFileIsEmptyWithAnError) {
    TempDir dir;
    // No process opens this fifo for writing, so a plain blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    WriteFile(dir.File("plain"), "x");
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {dir.File("missing.ini"), plat::kErrFileNotFound},
        {dir.File("nofolder/missing.ini"), plat::kErrFileNotFound},
        {dir.File("plain/below.ini"), plat::kErrFileNotFound},
        {dir.path(), plat::kErrAccessDenied},
        {dir.File("fifo"), plat::kErrAccessDenied},  // and does not wait for a writer
    };
    for (const auto& c : cases) {
        auto loaded = LoadProfile(c.path);
        EXPECT_EQ(loaded.error, c.error) << c.path;
        // Even after an error the document must be usable: lookups fall back to the caller's
        // default, here 7, and it serializes to nothing.
        EXPECT_EQ(loaded.doc.GetInt("A", "k", 7), 7);
        EXPECT_EQ(loaded.doc.Serialize(), "");
    }
}

TEST(IniLoad, AnyBytesLoad) {
    using namespace std::string_literals;
    TempDir dir;
    std::string binary;
    // 251 is prime and does not divide 7919, so each run of 251 bytes holds every value from 0 to
    // 250 once, in a scattered order: i = 0 gives 0, i = 1 gives 138. NUL, CR, LF and bytes that
    // are invalid in UTF-8 are among them.
    for (int i = 0; i < 100000; ++i) binary.push_back(static_cast<char>(i * 7919 % 251));
    // The s suffix keeps embedded NULs, where a plain literal would end at the first one. In the
    // last case \0001 is the octal escape \000 followed by the digit 1, and the final \xff leaves
    // half a UTF-16 unit at the end of the file.
    const std::string cases[] = {
        binary,
        "[A]\r\nbig=" + std::string(3 << 20, 'x') + "\r\nk=1\r\n",
        "[A]\r\n\0\0k\0=\0\r\nk=1\r\n"s,
        "[A]\r\n\xff\xfe\xc0\x80\r\nk=1\r\n",
        "\xFF\xFE[\0A\0]\0\n\0k\0=\0001\0\xff"s,
    };
    for (const std::string& bytes : cases) {
        WriteFile(dir.File("s.ini"), bytes);
        auto loaded = LoadProfile(dir.File("s.ini"));
        EXPECT_EQ(loaded.error, 0);
        // Whatever came in, the text that would be written back has to be valid UTF-8.
        EXPECT_TRUE(plat::ini::IsUtf8(loaded.doc.Serialize()));
        // The scattered bytes hold no planned [A] section, so k is checked just for the other
        // cases, where the damage or the 3 MiB line stands before it.
        if (bytes != binary) {
            EXPECT_EQ(loaded.doc.GetInt("A", "k", 0), 1);
        }
    }
}

TEST(IniFile, EachEncodingLoadsAndSavesAsUtf8) {
    using namespace std::string_literals;
    // The four inputs spell the same two characters. In UTF-16LE the bytes e5 65 are the unit
    // 0x65E5, which becomes e6 97 a5 in UTF-8; CP932 has 93 fa for it.
    const struct {
        const char* form;
        std::string bytes;
    } cases[] = {
        {"UTF-16LE", "\xFF\xFE[\0M\0]\0\r\0\n\0N\0=\0\xe5\x65\x2c\x67\r\0\n\0"s},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[M]\r\nN=" + kJapanese + "\r\n"},
        {"UTF-8", "[M]\r\nN=" + kJapanese + "\r\n"},
        {"CP932", "[M]\r\nN=\x93\xfa\x96\x7b\r\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("s.ini");
        WriteFile(path, c.bytes);
        // The file has [M] and N, so the lower-case lookup also shows that section and key names
        // match without regard to case.
        EXPECT_EQ(LoadProfile(path).doc.Get("m", "n"), kJapanese) << c.form;
        const ProfilePut put{"M", "Other", kJapanese};
        // The pair of pointer and count passes one put as a list without building a vector.
        ASSERT_EQ(SaveProfile(path, {&put, 1}), 0) << c.form;
        // One expected text for the four inputs: the byte order marks are gone, the old value is
        // converted too, and the new key follows the last line of its section.
        EXPECT_EQ(ReadFile(path), "[M]\r\nN=" + kJapanese + "\r\nOther=" + kJapanese + "\r\n")
            << c.form;
    }
}

TEST(IniSave, ChangesOnlyTheLinesOfChangedValuesAndReplacesTheFile) {
    TempDir dir;
    const std::string path = dir.File("HxrTransfer.ini");
    WriteFile(path,
              "; written by hand\r\n"
              "[Common]\r\n"
              "DataFolder = C:\\Data\\ \r\n"
              "retryCOUNT=3\r\n"
              "Unknown=keep me\r\n"
              "\r\n"
              "[Dest]\r\n"
              "PortNum='1'\r\n"
              "Port0=COM1\r\n"
              "Port5=stale\r\n");
    // 0640 differs from what a new file gets under common umasks, so finding it after the save
    // shows that the mode was carried over to the replacement.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Root may give a file to any group, so it takes one that new files would not get by
    // themselves. Another user is limited to groups it belongs to and uses its own.
    const gid_t group = ::geteuid() == 0 ? 4242 : ::getegid();
    // A uid of -1 tells chown to leave the owner as it is.
    ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
    const ino_t inode = Stat(path).st_ino;

    // RetryCount goes from 3 to 5 on its existing line, whose odd spelling stays. DataFolder,
    // PortNum and Port0 equal the stored values once outer blanks and quotes are ignored, so their
    // lines stay byte for byte. Port1 is new and goes to the end of [Dest]; Listen is a new
    // section, set off by a blank line.
    const std::vector<ProfilePut> puts = {
        {"COMMON", "RetryCount", "5"}, {"Common", "DataFolder", "C:\\Data\\"},
        {"Dest", "PortNum", "1"},      {"Dest", "Port1", "COM2"},
        {"Dest", "Port0", "COM1"},     {"Listen", "Port", "5001"},
    };
    ASSERT_EQ(SaveProfile(path, puts), 0);
    EXPECT_EQ(ReadFile(path),
              "; written by hand\r\n"
              "[Common]\r\n"
              "DataFolder = C:\\Data\\ \r\n"
              "retryCOUNT=5\r\n"
              "Unknown=keep me\r\n"
              "\r\n"
              "[Dest]\r\n"
              "PortNum='1'\r\n"
              "Port0=COM1\r\n"
              "Port5=stale\r\n"
              "Port1=COM2\r\n"
              "\r\n"
              "[Listen]\r\n"
              "Port=5001\r\n");
    const struct stat after = Stat(path);
    // The old file still exists while its replacement is written, so the two cannot share an inode
    // number. A different number therefore proves a rename and not a write in place.
    EXPECT_NE(after.st_ino, inode);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_gid, group);
    // The lock file stays beside the profile after a save, while no temporary file may remain.
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{"HxrTransfer.ini", "HxrTransfer.ini.lock"}));
}

TEST(IniSave, ASaveWithoutChangesLeavesTheFileAlone) {
    TempDir dir;
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[A]\r\nk = 'v'\r\n");
    const ino_t inode = Stat(path).st_ino;
    // The first put equals the stored value apart from letter case and quotes. The second has a
    // key with '=', which could not be read back as that key; it is dropped without an error and
    // does not count as a change.
    const std::vector<ProfilePut> same = {{"a", "K", "v"}, {"A", "bad=name", "x"}};
    ASSERT_EQ(SaveProfile(path, same), 0);
    EXPECT_EQ(Stat(path).st_ino, inode);
    // LF line ends are a change: the file is written in CRLF form.
    WriteFile(path, "[A]\nk = 'v'\n");
    // The puts still bring no new value, so the line ends alone cause this write. The quotes and
    // blanks around the value survive it.
    ASSERT_EQ(SaveProfile(path, same), 0);
    EXPECT_EQ(ReadFile(path), "[A]\r\nk = 'v'\r\n");
}

TEST(IniSave, ModesOfNewAndOldFilesAreNeverWorldWritable) {
    // A new file gets 0666 less the umask and less write for others: umask 022 gives 0644, and
    // umask 0 gives 0664, not 0666. An existing file keeps its mode except for that one bit, so
    // 0600 stays and 0666 becomes 0664.
    const struct {
        const char* rule;
        int old_mode;  // -1: no file yet
        mode_t umask;
        mode_t want;
    } cases[] = {
        {"new file, shared umask", -1, 002, 0664},  {"new file, user umask", -1, 022, 0644},
        {"new file, private umask", -1, 077, 0600}, {"new file, no umask", -1, 0, 0664},
        {"old file kept", 0600, 0, 0600},           {"old file loses o+w", 0666, 0, 0664},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("s.ini");
        if (c.old_mode >= 0) {
            WriteFile(path, "[A]\r\n");
            // chmod is not subject to the umask, so the old mode is exactly the one in the table.
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.old_mode)), 0);
        }
        // The umask belongs to the whole process. It is put back before the first assertion on the
        // result, because a failing ASSERT leaves the function at once and later tests would
        // inherit the changed value.
        const mode_t saved = ::umask(c.umask);
        const ProfilePut put{"A", "k", "v"};
        const int rc = SaveProfile(path, {&put, 1});
        ::umask(saved);
        ASSERT_EQ(rc, 0) << c.rule;
        EXPECT_EQ(Stat(path).st_mode & 07777, c.want) << c.rule;
        EXPECT_EQ(Stat(path + ".lock").st_mode & S_IWOTH, 0u) << c.rule;
    }
}

TEST(IniSave, ALinkStaysAndItsTargetIsReplaced) {
    TempDir dir;
    WriteFile(dir.File("real.ini"), "[A]\r\nk=1\r\n");
    // A relative target is resolved from the folder of the link, not from the current folder, so
    // the save has to follow it the same way.
    ASSERT_EQ(::symlink("real.ini", dir.File("link.ini").c_str()), 0);
    const ProfilePut put{"A", "k", "2"};
    ASSERT_EQ(SaveProfile(dir.File("link.ini"), {&put, 1}), 0);
    // A rename onto the path as given would turn the link into a regular file and leave real.ini
    // at k=1.
    EXPECT_TRUE(fs::is_symlink(dir.File("link.ini")));
    EXPECT_EQ(ReadFile(dir.File("real.ini")), "[A]\r\nk=2\r\n");
}

TEST(IniSave, TwoProcessesSavingDifferentKeysKeepBoth) {
    TempDir dir;
    const std::string path = dir.File("s.ini");
    WriteFile(path, "[Shared]\r\nkeep=1\r\n");
    constexpr int kSaves = 40;
    // The pipe is a starting gate: nothing is written to it, and read returns 0 once each copy of
    // the write end is closed. That is why both children close their own copy before reading and
    // the parent closes its copy after the second fork.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int who = 0; who < 2; ++who) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char byte;
            (void)::read(gate[0], &byte, 1);  // both start together when the gate closes
            int failures = 0;
            for (int n = 0; n < kSaves; ++n) {
                // Each round adds a new key to the shared section and overwrites one key in the
                // process's own section. A save based on a stale copy of the file would wipe out
                // keys the other process had just added.
                const std::vector<ProfilePut> puts = {
                    {"Shared", "P" + std::to_string(who) + "_" + std::to_string(n),
                     std::to_string(n)},
                    {"Own" + std::to_string(who), "Last", std::to_string(n)},
                };
                if (SaveProfile(path, puts) != 0) ++failures;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto loaded = LoadProfile(path);
    ASSERT_EQ(loaded.error, 0);
    EXPECT_EQ(loaded.doc.GetInt("Shared", "keep", 0), 1);
    for (int who = 0; who < 2; ++who) {
        // Last was overwritten in each round, so it holds the number of the final one, 39.
        EXPECT_EQ(loaded.doc.GetInt("Own" + std::to_string(who), "Last", -1), kSaves - 1);
        for (int n = 0; n < kSaves; ++n) {
            EXPECT_EQ(loaded.doc.GetInt("Shared",
                                        "P" + std::to_string(who) + "_" + std::to_string(n), -1),
                      n);
        }
    }
    // The key `keep` plus 40 from each process makes 81. The count also catches duplicated or
    // stray keys, which the lookups above would miss.
    EXPECT_EQ(loaded.doc.KeyNames("Shared").size(), 1u + 2 * kSaves);
}

TEST(IniSave, AFailedSaveLeavesTheFileAsItWas) {
    const std::string before = "; mine\r\n[A]\r\nk = 1\r\n";
    // The value is far above the 100-byte file size limit of the last case, while the 20 bytes of
    // the old file fit under it.
    const ProfilePut put{"A", "k", std::string(4096, 'x')};
    const struct {
        const char* rule;
        bool read_only_folder;
        bool lock_file;
        std::function<bool()> setup;  // in the child, before the save
    } cases[] = {
        {"read-only folder", true, false, DropRoot},
        {"read-only folder with a lock file", true, true, DropRoot},
        {"write fails", false, true,
         [] {
             ::signal(SIGXFSZ, SIG_IGN);
             // With SIGXFSZ ignored, a write past the limit fails with EFBIG; by default the
             // signal would kill the child before SaveProfile could return an error.
             const rlimit limit{100, 100};
             return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // mkdtemp creates the folder with mode 0700. After DropRoot the child could not even enter
        // it, and the save would fail for a reason other than the one under test.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string path = dir.File("s.ini");
        WriteFile(path, before);
        if (c.lock_file) WriteFile(path + ".lock", "");
        // Taken after the optional lock file is made, so the comparison at the end allows for that
        // file and nothing else new.
        const std::vector<std::string> names = Names(dir.path());
        const ino_t inode = Stat(path).st_ino;
        ASSERT_EQ(::chmod(dir.path().c_str(), c.read_only_folder ? 0555 : 0755), 0);
        // Dropped root rights cannot be regained and the size limit would hit later tests too, so
        // both are confined to a child process.
        const int rc = InChild([&] {
            if (!c.setup()) return 100;
            return SaveProfile(path, {&put, 1});
        });
        EXPECT_NE(rc, 0) << c.rule;
        // 100 means that the setup failed. Without this check it would pass for the expected
        // failure of the save.
        EXPECT_NE(rc, 100) << c.rule;
        EXPECT_EQ(ReadFile(path), before) << c.rule;
        EXPECT_EQ(Stat(path).st_ino, inode) << c.rule;
        EXPECT_EQ(Names(dir.path()), names) << c.rule;
    }
}

TEST(IniSave, AMissingFolderIsAnErrorAndNothingIsMade) {
    TempDir dir;
    const ProfilePut put{"A", "k", "v"};
    EXPECT_NE(SaveProfile(dir.File("none/s.ini"), {&put, 1}), 0);
    // Neither the missing folder nor a lock or temporary file may appear in the parent folder.
    EXPECT_TRUE(Names(dir.path()).empty());
}

}  // namespace
