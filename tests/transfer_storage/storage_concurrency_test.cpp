/*
 * Lets two writers store files under one and the same target name at the same time, first as
 * threads of one process, then as separate processes. Each writer stores 40 files whose contents
 * name the writer and the number, such as "a-7". Afterwards the receive folder is read back and
 * must hold each content exactly once, so neither an overwritten nor a doubled file goes
 * unnoticed.
 */
#include <set>
#include <thread>

#include "storage_fixture.h"
#include "transfer/core/storage_store.h"

namespace hxr::transfer::storage_test {
namespace {

constexpr int kFilesEach = 40;

// Stores kFilesEach files, all named same.txt, from their own temp folder; the number of
// failed stores.
int StoreMany(const fs::path& temp, const fs::path& recv, const std::string& tag) {
    int failures = 0;
    for (int i = 0; i < kFilesEach; ++i) {
        // Each source has its own path, so the writers compete for the target name alone.
        const fs::path source = temp / tag / std::to_string(i);
        WriteFile(source, tag + "-" + std::to_string(i));
        if (!StoreReceivedFile(Q(source), Q(recv / "same.txt"), kSameFileNewName, nullptr).stored) {
            ++failures;
        }
    }
    return failures;
}

void ExpectEveryFileOnce(const fs::path& recv, const std::vector<std::string>& tags) {
    std::set<std::string> expected;
    for (const std::string& tag : tags) {
        for (int i = 0; i < kFilesEach; ++i) expected.insert(tag + "-" + std::to_string(i));
    }
    // A multiset keeps duplicates: a lost file hidden by a doubled one leaves the size at 80 but
    // fails the set comparison.
    std::multiset<std::string> found;
    for (const std::string& name : Names(recv)) found.insert(ReadFile(recv / name));
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected);
}

TEST_F(StorageTest, TwoThreadsStoringSameNamesGetDistinctNames) {
    fs::create_directories(recv_);
    int failures[2] = {0, 0};
    std::thread a([&] { failures[0] = StoreMany(temp_, recv_, "a"); });
    std::thread b([&] { failures[1] = StoreMany(temp_, recv_, "b"); });
    a.join();
    b.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    ExpectEveryFileOnce(recv_, {"a", "b"});
}

TEST_F(StorageTest, TwoProcessesStoringSameNamesGetDistinctNames) {
    fs::create_directories(recv_);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (const char* tag : {"p", "q"}) {
        const pid_t pid = fork();
        if (pid == 0) {
            // The child drops its copy of the write end; otherwise its own read would never see
            // the pipe close.
            close(gate[1]);
            char byte;
            (void)!read(gate[0], &byte, 1);  // both start once the gate closes
            // _exit leaves without running the test framework's cleanup in the child. The failure
            // count, at most 40, fits into the exit status.
            _exit(StoreMany(temp_, recv_, tag));
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t pid : children) {
        int status = -1;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ExpectEveryFileOnce(recv_, {"p", "q"});
}

}  // namespace
}  // namespace hxr::transfer::storage_test
