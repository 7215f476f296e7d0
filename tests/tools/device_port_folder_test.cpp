// The private port folders of "dev:" runs: a run that is killed leaves its folder behind, and
// the next start removes it; a folder whose owner still runs is never touched.
#include "tools/common/device_port_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_relay.h"
#include "support/scoped_env.h"
#include "support/tool_process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<fs::path> PortFolders(const fs::path& temp) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(temp, ec)) {
        if (e.path().filename().string().rfind("hxr-port-", 0) == 0) found.push_back(e.path());
    }
    return found;
}

// Whether the folder holds a device link (COM<n>, the number depends on the device).
bool HasComLink(const fs::path& folder) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.path().filename().string().rfind("COM", 0) == 0 && fs::is_symlink(e.path()))
            return true;
    }
    return false;
}

// Waits until a port folder other than those in `known` shows up with its link.
fs::path NewPortFolder(const fs::path& temp, const std::vector<fs::path>& known) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        for (const fs::path& p : PortFolders(temp)) {
            if (std::find(known.begin(), known.end(), p) == known.end() && HasComLink(p)) {
                return p;
            }
        }
        std::this_thread::sleep_for(20ms);
    }
    return {};
}

// A folder made a minute ago, as far as the sweep can tell.
void MakeOld(const fs::path& folder) {
    fs::last_write_time(folder, fs::file_time_type::clock::now() - 60s);
}

class DevicePortFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hxr-sweep-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        temp_ = base_ / "tmp";
        fs::create_directories(temp_);
        fs::create_directories(base_ / "root");
        tmpdir_.emplace("TMPDIR", temp_.string());
    }
    void TearDown() override {
        tmpdir_.reset();
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    // "hxrterm serve dev:<pty>", which makes its port folder at start and keeps it while it runs.
    std::unique_ptr<tooltest::ToolProcess> Serve(const sio_test::RawPty& pty, const char* tag) {
        return std::make_unique<tooltest::ToolProcess>(
            "hxrterm",
            std::vector<std::string>{"serve", "dev:" + pty.slave(), "--root",
                                     (base_ / "root").string()},
            base_, tag);
    }

    fs::path base_, temp_;
    std::optional<sio_test::ScopedEnv> tmpdir_;
};

TEST_F(DevicePortFolderTest, KilledRunsFolderGoesAtTheNextStartLiveOnesStay) {
    sio_test::RawPty first_pty, second_pty;
    ASSERT_TRUE(first_pty.ok() && second_pty.ok());
    // Names the sweep must leave alone: not made by a port folder.
    fs::create_directories(temp_ / "hxr-portable");
    fs::create_directories(temp_ / "hxr-port-abcdefg");

    auto killed = Serve(first_pty, "killed");
    const fs::path left = NewPortFolder(temp_, {});
    ASSERT_FALSE(left.empty()) << killed->Err();
    killed->Signal(SIGKILL);
    killed->Wait(10s);
    ASSERT_TRUE(HasComLink(left)) << "a killed run leaves its folder";
    MakeOld(left);

    auto live = Serve(second_pty, "live");
    const fs::path kept = NewPortFolder(temp_, {left});
    ASSERT_FALSE(kept.empty()) << live->Err();
    EXPECT_FALSE(fs::exists(left)) << "the next start removed the killed run's folder";

    // Another start while the second run lives: its folder stays, however old it looks.
    MakeOld(kept);
    {
        hxtools::DevicePortFolder own;
        ASSERT_EQ(own.Link(second_pty.slave(), 1), "");
        EXPECT_TRUE(fs::is_directory(kept));
        EXPECT_TRUE(fs::is_symlink(own.folder() / "COM1"));
        // This process's own live folder is safe from a sweep of its own as well.
        MakeOld(own.folder());
        EXPECT_EQ(hxtools::DevicePortFolder::RemoveStale(temp_), 0);
        EXPECT_TRUE(fs::is_directory(own.folder()));
    }
    live->Signal(SIGKILL);
    live->Wait(10s);
    EXPECT_EQ(hxtools::DevicePortFolder::RemoveStale(temp_), 1);
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(fs::is_directory(temp_ / "hxr-portable"));
    EXPECT_TRUE(fs::is_directory(temp_ / "hxr-port-abcdefg"));
}

// A folder whose owner is gone but which was made only a moment ago may still be on its way to
// being locked: the sweep waits until it is a few seconds old.
TEST_F(DevicePortFolderTest, FreshUnlockedFolderIsLeftForNow) {
    const fs::path fresh = temp_ / "hxr-port-Fresh1";
    fs::create_directories(fresh);
    EXPECT_EQ(hxtools::DevicePortFolder::RemoveStale(temp_), 0);
    EXPECT_TRUE(fs::is_directory(fresh));
    MakeOld(fresh);
    EXPECT_EQ(hxtools::DevicePortFolder::RemoveStale(temp_), 1);
    EXPECT_FALSE(fs::exists(fresh));
}

}  // namespace
