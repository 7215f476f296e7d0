// The window in real agents: one that may show it loads the plug-in and its window follows the
// transfer; without a display no Qt library is ever mapped; a plug-in that cannot work costs
// one log line and no transfer; and the engine, the C interface and the agents link no Qt.
#include <hxcomm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/spawn_child.h"
#include "support/tool_process.h"
#include "tests/progress_qt/window_support.h"
#include "tests/session_log/test_env.h"

namespace fs = std::filesystem;

namespace {

using tooltest::ReadFile;

constexpr int kShowWithPort = 'S';

// The lines "key=value" of the window's dump.
std::map<std::string, std::string> Dump(const fs::path& file) {
    std::map<std::string, std::string> out;
    const std::string text = ReadFile(file);
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
        at = end + 1;
    }
    return out;
}

// The ASCII of a UTF-16LE log.
std::string Narrow(const std::string& utf16) {
    std::string out;
    for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
        if (utf16[i + 1] == 0 && utf16[i] != 0) out.push_back(utf16[i]);
    }
    return out;
}

// The client agents below this process.
std::vector<pid_t> Agents() {
    std::vector<pid_t> out;
    for (const pid_t p : tooltest::ProcessTree(::getpid())) {
        if (ReadFile("/proc/" + std::to_string(p) + "/comm") == "HxrLinkAgent\n") out.push_back(p);
    }
    return out;
}

bool Eventually(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class AgentWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/hxr_window_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        for (const char* sub : {"term/RamDisk", "send", "recv"}) fs::create_directories(dir_ / sub);
        dump_ = dir_ / "window.txt";
        body_ = tooltest::RandomBytes(400000, 7);
        tooltest::WriteFile(dir_ / "send" / "up.bin", body_);
        // The agents speak English here, whatever the machine's settings.
        env_.Set("HXR_REGISTRY", (dir_ / "no-store.reg").c_str());
        for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env_.Set(v, nullptr);
        env_.Set("LANG", "en_US.UTF-8");
        env_.Set("HXR_PROGRESS_WINDOW_DUMP", dump_.c_str());
        env_.Set("DISPLAY", nullptr);
        env_.Set("WAYLAND_DISPLAY", nullptr);
        const fs::path suppressions = dir_ / "lsan.supp";
        tooltest::WriteFile(suppressions, windowtest::kLeakSuppressions);
        env_.Set("LSAN_OPTIONS", ("suppressions=" + suppressions.string()).c_str());
        port_ = tooltest::FreePort();
        term_ = std::make_unique<tooltest::ToolProcess>(
            "hxrterm",
            std::vector<std::string>{"serve", "tcp:127.0.0.1:" + std::to_string(port_), "--root",
                                     (dir_ / "term").string(), "--name", "HT-W"},
            dir_, "term");
        ASSERT_TRUE(tooltest::WaitListening(port_)) << term_->Err();
    }
    void TearDown() override {
        term_.reset();
        fs::remove_all(dir_);
    }

    // Connects with show_dialog = mode, sends up.bin, and hands the agent's pid to look_at while
    // the link is still open.
    void PutThroughTheInterface(int mode, const std::function<void(pid_t)>& look_at) {
        HXCOMM_HTInfo ht{};
        ht.cradle_type = HXCOMM_CRADLE_SOCK;
        ht.port_no = static_cast<uint16_t>(port_);
        std::snprintf(ht.ip_address, sizeof ht.ip_address, "127.0.0.1");
        HXCOMM_Param param{};
        param.show_dialog = mode;
        std::snprintf(param.send_folder, sizeof param.send_folder, "%s", (dir_ / "send").c_str());
        std::snprintf(param.recv_folder, sizeof param.recv_folder, "%s", (dir_ / "recv").c_str());
        const std::vector<pid_t> before = Agents();  // one of an earlier link may still end
        const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
        ASSERT_NE(h, 0u);
        ASSERT_EQ(hxcommConnect(h, 20), HXCOMM_OK) << term_->Err();
        EXPECT_EQ(
            hxcommPutFile(h, (dir_ / "send" / "up.bin").c_str(), "\\RamDisk\\up.bin", 20, 1, 1),
            HXCOMM_OK);
        std::optional<pid_t> agent;
        for (const pid_t p : Agents()) {
            if (std::find(before.begin(), before.end(), p) == before.end()) agent = p;
        }
        ASSERT_TRUE(agent.has_value());
        look_at(*agent);
        EXPECT_EQ(hxcommDisconnect(h, 20), HXCOMM_OK);
        hxcommCloseHTHandle(h);
        EXPECT_TRUE(ReadFile(dir_ / "term" / "RamDisk" / "up.bin") == body_);
    }

    // hxrlink (from folder bin) --window --log, sending up.bin; returns its exit status.
    int PutWithHxrlink(const fs::path& bin, const fs::path& log) {
        const pid_t pid = testsupport::SpawnWithOutput(
            (bin / "hxrlink").string(),
            {"--window", "--log", log.string(), "--send-folder", (dir_ / "send").string(),
             "tcp:127.0.0.1:" + std::to_string(port_), "put", "up.bin", "\\RamDisk\\up.bin"},
            dir_, dir_ / "hxrlink.out", dir_ / "hxrlink.err");
        int status = -1;
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path dir_;
    fs::path dump_;
    std::string body_;
    ScopedEnv env_;
    int port_ = 0;
    std::unique_ptr<tooltest::ToolProcess> term_;
};

TEST_F(AgentWindowTest, UnderOffscreenTheAgentLoadsThePluginAndItsWindowFollowsTheTransfer) {
    env_.Set("QT_QPA_PLATFORM", "offscreen");
    const std::string total = std::to_string(body_.size());
    PutThroughTheInterface(kShowWithPort, [&](pid_t agent) {
        const std::string maps = ReadFile("/proc/" + std::to_string(agent) + "/maps");
        EXPECT_NE(maps.find("libQt6Widgets"), std::string::npos);
        EXPECT_NE(maps.find(kProgressPluginFile), std::string::npos);
        // The window's last update follows the end of the put.
        EXPECT_TRUE(Eventually([&] { return Dump(dump_)["bytes"] == total + "/" + total; }))
            << ReadFile(dump_);
    });
    auto shown = Dump(dump_);
    EXPECT_EQ(shown["state"], hxr::LibraryText(kTextSending + hxr::kOffsetEnglish));
    EXPECT_NE(shown["file"].find("up.bin"), std::string::npos) << shown["file"];
    EXPECT_EQ(shown["bar"], "100");
    EXPECT_EQ(shown["caption"], hxr::LibraryText(kTextProgressCaption + hxr::kOffsetEnglish));
    EXPECT_EQ(shown["port_shown"], "1");
    EXPECT_NE(shown["port"].find(std::to_string(port_)), std::string::npos) << shown["port"];
    EXPECT_NE(shown["times_shown"], "0");
    EXPECT_EQ(shown["visible"], "0") << "hidden at the end of the transfer";
}

TEST_F(AgentWindowTest, WithoutADisplayOrWithoutTheWindowAskedForNoQtLibraryIsMapped) {
    const struct {
        const char* platform;
        int mode;
    } cases[] = {{nullptr, kShowWithPort}, {"offscreen", 0}};
    for (const auto& c : cases) {
        env_.Set("QT_QPA_PLATFORM", c.platform);
        PutThroughTheInterface(c.mode, [](pid_t agent) {
            const std::string maps = ReadFile("/proc/" + std::to_string(agent) + "/maps");
            EXPECT_FALSE(maps.empty());
            EXPECT_EQ(maps.find("libQt6"), std::string::npos);
            EXPECT_EQ(maps.find(kProgressPluginFile), std::string::npos);
        });
        EXPECT_FALSE(fs::exists(dump_));
        fs::remove(dir_ / "term" / "RamDisk" / "up.bin");
    }
}

TEST_F(AgentWindowTest, HxrlinkWindowOnAPlatformThatFailsLogsOneLineAndTransfers) {
    env_.Set("QT_QPA_PLATFORM", "hxr-no-such-platform");
    const fs::path log = dir_ / "agent.log";
    EXPECT_EQ(PutWithHxrlink(HXR_BIN_DIR, log), 0) << ReadFile(dir_ / "hxrlink.err");
    EXPECT_TRUE(ReadFile(dir_ / "term" / "RamDisk" / "up.bin") == body_);
    const std::string text = Narrow(ReadFile(log));
    const size_t line = text.find("progress window: ");
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_NE(text.find("refused: no display could be opened", line), std::string::npos) << text;
    EXPECT_EQ(text.find("progress window: ", line + 1), std::string::npos) << "one line";
    EXPECT_FALSE(fs::exists(dump_));
}

TEST_F(AgentWindowTest, ABrokenPluginBesideTheAgentFailsNoTransfer) {
    env_.Set("QT_QPA_PLATFORM", "offscreen");
    // hxrlink runs the agent beside itself, and the agent takes the plug-in beside itself.
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    for (const char* program : {"hxrlink", "HxrLinkAgent"}) {
        fs::copy_file(fs::path(HXR_BIN_DIR) / program, bin / program);
    }
    tooltest::WriteFile(bin / kProgressPluginFile, "not a library\n");
    env_.Set("LD_LIBRARY_PATH", HXR_BIN_DIR);
    const fs::path log = dir_ / "agent.log";
    EXPECT_EQ(PutWithHxrlink(bin, log), 0) << ReadFile(dir_ / "hxrlink.err");
    EXPECT_TRUE(ReadFile(dir_ / "term" / "RamDisk" / "up.bin") == body_);
    const std::string text = Narrow(ReadFile(log));
    EXPECT_NE(text.find("progress window: cannot load " + (bin / kProgressPluginFile).string()),
              std::string::npos)
        << text;
}

// The dynamic section's NEEDED entries of a binary of the build.
std::string Needed(const std::string& file) {
    const std::string command = "readelf -d '" + std::string(HXR_BIN_DIR) + "/" + file + "'";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p)) {
            if (std::string(line).find("(NEEDED)") != std::string::npos) out += line;
        }
        ::pclose(p);
    }
    return out;
}

TEST(NoQtLinked, EngineInterfaceAndAgentsNeedNoQtLibrary) {
    for (const char* file :
         {"libHxrLinkEngine.so", "libHxrLinkApi.so", "HxrLinkAgent", "HxrLinkListener"}) {
        const std::string needed = Needed(file);
        EXPECT_NE(needed.find("libc.so"), std::string::npos) << file << " was not read";
        EXPECT_EQ(needed.find("libQt"), std::string::npos) << file << ":\n" << needed;
    }
    EXPECT_NE(Needed(kProgressPluginFile).find("libQt6Widgets"), std::string::npos);
}

}  // namespace
