// "-d" as the service starts it: no display named, no Qt GUI library in the process, listening
// from the start on a serial line (two pseudo-terminals joined by a relay), files from a terminal
// stored, and an orderly end on SIGTERM or on WM_CLOSE to its frame.
#include <cstdio>
#include <sstream>

#include "app_fixture.h"
#include "support/pty_relay.h"

namespace hxr::transfer::apptest {
namespace {

constexpr const char* kUserOnlyKeys[] = {"PrevMultiInst=1",         "MinimizeStart=1",
                                         "PopupCommState=0",        "TaskTrayIcon=1",
                                         "ZP47_Dir=/nowhere/zp47/", "ResizeWnd=1"};

// COM1 for the application and COM2 for the terminal, joined by a relay.
class SerialLine {
  public:
    explicit SerialLine(const fs::path& ports) : relay_(pc_, term_) {
        if (!pc_.ok() || !term_.ok()) return;
        fs::create_symlink(pc_.slave(), ports / "COM1");
        fs::create_symlink(term_.slave(), ports / "COM2");
        relay_.Start();
        ok_ = true;
    }
    bool ok() const { return ok_; }

  private:
    sio_test::RawPty pc_;
    sio_test::RawPty term_;
    sio_test::PtyRelay relay_;
    bool ok_ = false;
};

class ServiceModeTest : public AppTest {
  protected:
    void WriteServiceSettings() const {
        std::vector<std::string> system(std::begin(kUserOnlyKeys), std::end(kUserOnlyKeys));
        WriteSettings(system, {"[TermServerParam]", "AutoStartup=1", "RecvDir=" + Path("recv"),
                               "SendDir=" + Path("send"), "PortNum=1", "Port0=COM1", "Select0=1",
                               "CradleType0=2", "PortNo0=1"});
    }
    // The six keys the service's instance never writes, as the file has them now.
    std::vector<std::string> UserOnlyLines() const {
        std::vector<std::string> found;
        std::istringstream in(Settings());
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            for (const char* key : kUserOnlyKeys) {
                const std::string name = std::string(key).substr(0, std::string(key).find('=') + 1);
                if (line.rfind(name, 0) == 0) found.push_back(line);
            }
        }
        return found;
    }
    // The terminal puts a file over the serial line; a call made before the listener holds the
    // port is tried again.
    void PutFromTerminal(const std::string& name, const std::string& bytes,
                         tooltest::ToolProcess& app) const {
        tooltest::WriteFile(root_ / "term" / name, bytes);
        tooltest::Finished put;
        for (int attempt = 0; attempt < 4; ++attempt) {
            put = tooltest::RunTool(
                "hxrterm",
                {"call", "com:2", "--name", "HT-S", "--timeout", "10", "put", name, "\\" + name},
                root_ / "term");
            if (put.status == 0) break;
        }
        ASSERT_EQ(put.status, 0) << put.err << app.Err();
        const fs::path stored = root_ / "recv" / name;
        ASSERT_TRUE(WaitFor([&] { return tooltest::ReadFile(stored) == bytes; })) << app.Err();
    }
    // Starts "-d", checks what it maps and that it listens, puts a file, then ends it with
    // `stop` and returns how it ended and how long that took.
    void RunAndStop(const std::function<void(tooltest::ToolProcess&)>& stop, const char* how) {
        SerialLine line(root_ / "ports");
        ASSERT_TRUE(line.ok());
        WriteServiceSettings();
        const std::vector<std::string> before = UserOnlyLines();
        ASSERT_EQ(before.size(), 6u);

        auto app = Start({"-d"}, "service");
        const auto frame = WaitFrame(*app);
        ASSERT_TRUE(frame) << app->Err();
        EXPECT_EQ(frame->title, T(57344));
        const std::string maps =
            tooltest::ReadFile("/proc/" + std::to_string(app->pid()) + "/maps");
        EXPECT_NE(maps.find("libQt6Core"), std::string::npos);
        EXPECT_EQ(maps.find("libQt6Gui"), std::string::npos);
        EXPECT_EQ(maps.find("libQt6Widgets"), std::string::npos);
        // Listening started by itself: the listener agent runs below the application.
        ASSERT_TRUE(WaitFor([&] { return tooltest::ProcessTree(app->pid()).size() > 1; }))
            << app->Err();

        PutFromTerminal("up.bin", tooltest::RandomBytes(20000, 3), *app);

        const auto asked = std::chrono::steady_clock::now();
        stop(*app);
        const tooltest::Finished f = app->Wait();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - asked);
        std::printf("[ measure  ] \"-d\" ended by %s in %lld ms\n", how,
                    static_cast<long long>(took.count()));
        EXPECT_EQ(f.status, 0) << f.err;
        // The stop question was answered Yes without anybody asked; its text is in the journal.
        EXPECT_NE(f.err.find(T(7000) + "\n"), std::string::npos) << f.err;
        EXPECT_NE(Log().find("\\up.bin"), std::string::npos) << Log();
        EXPECT_EQ(UserOnlyLines(), before) << Settings();
        // The listener went with it.
        EXPECT_EQ(tooltest::ProcessTree(::getpid()).size(), 1u);
    }
};

TEST_F(ServiceModeTest, ListensStoresAndEndsInOrderOnSigterm) {
    RunAndStop([](tooltest::ToolProcess& app) { app.Signal(SIGTERM); }, "SIGTERM");
}

TEST_F(ServiceModeTest, ListensStoresAndEndsInOrderOnWmClose) {
    RunAndStop(
        [](tooltest::ToolProcess& app) {
            const auto frame = FrameOf(app.pid());
            ASSERT_TRUE(frame);
            EXPECT_TRUE(plat::msg::PostMessage(frame->hwnd, plat::msg::WM_CLOSE, 0, 0));
        },
        "WM_CLOSE");
}

}  // namespace
}  // namespace hxr::transfer::apptest
