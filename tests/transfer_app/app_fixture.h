// HxrTransfer as a process on a folder of its own: data folder, registry store (Japanese),
// receive and send folders, COM ports; each test's message namespace is the test program's own
// (tool_process.h), so its single-instance token and windows meet nobody else's.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/msg_api.h"
#include "support/scoped_env.h"
#include "support/tool_process.h"
#include "transfer/core/texts.h"

namespace hxr::transfer::apptest {

namespace fs = std::filesystem;
using sio_test::ScopedEnv;

inline constexpr char kFrameClass[] = "HxrTransferFrame";

inline std::string Utf8(const QString& text) {
    return text.toStdString();
}
inline std::string T(int number) {
    return Utf8(Text(number));
}

// Waits until `done` or `limit` passed; polls every 20 ms.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// True once the process has ended (also while it is a zombie nobody reaped yet).
inline bool Ended(pid_t pid) {
    if (::kill(pid, 0) != 0) return true;
    const std::string stat = tooltest::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0;
}

// The application's frame in the message layer, made by process pid.
inline std::optional<plat::msg::WindowInfo> FrameOf(pid_t pid) {
    for (const plat::msg::WindowInfo& w : plat::msg::EnumWindowInfos(pid, kFrameClass)) return w;
    return std::nullopt;
}

// Posts WM_CLOSE to the process's frame until it ends (a box may open before the frame
// listens); its exit status.
inline tooltest::Finished CloseByFrame(tooltest::ToolProcess& p) {
    WaitFor([&] {
        if (const auto frame = FrameOf(p.pid())) {
            plat::msg::PostMessage(frame->hwnd, plat::msg::WM_CLOSE, 0, 0);
        }
        for (int i = 0; i < 25; ++i) {
            if (Ended(p.pid())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    });
    return p.Wait();
}

inline std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* sub : {"data", "recv", "send", "temp", "term", "ports", "runtime"}) {
            fs::create_directories(root_ / sub);
        }
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        tooltest::WriteFile(root_ / "registry.reg",
                            "Windows Registry Editor Version 5.00\r\n\r\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\VELDANE\\HX\\HX-RPA1_RPB1]\r\n"
                            "\"LCID\"=dword:00000411\r\n");
    }

    std::string Path(const char* sub) const { return (root_ / sub).string() + "/"; }
    fs::path SettingsPath() const { return root_ / "data" / "HxrTransfer.ini"; }
    std::string Settings() const { return tooltest::ReadFile(SettingsPath()); }
    std::string Log() const { return tooltest::ReadFile(root_ / "data" / "HxrTransfer.log"); }

    // [SystemParam] with short waits and the test's temp folder, then `lines`.
    void WriteSettings(const std::vector<std::string>& system,
                       const std::vector<std::string>& lines = {}) const {
        std::vector<std::string> all{"[SystemParam]", "SearchTimeout=10", "CommTimeout=10",
                                     "DefNIPort=" + std::to_string(tooltest::FreePort()),
                                     "TempFolder=" + Path("temp")};
        all.insert(all.end(), system.begin(), system.end());
        all.insert(all.end(), lines.begin(), lines.end());
        tooltest::WriteFile(SettingsPath(), Crlf(all));
    }

    // Starts bin/HxrTransfer with `args`: interactive ones on Qt's offscreen platform, "-d" with
    // no display named at all.
    std::unique_ptr<tooltest::ToolProcess> Start(const std::vector<std::string>& args,
                                                 const std::string& tag) const {
        const bool service = !args.empty() && args.front() == "-d";
        ScopedEnv qpa("QT_QPA_PLATFORM",
                      service ? std::nullopt : std::optional<std::string>("offscreen"));
        return std::make_unique<tooltest::ToolProcess>("HxrTransfer", args, root_, tag);
    }
    tooltest::Finished Run(const std::vector<std::string>& args) const {
        static int counter = 0;
        return Start(args, "run" + std::to_string(++counter))->Wait();
    }

    // Until the process has made its frame (false when it ended first).
    static std::optional<plat::msg::WindowInfo> WaitFrame(tooltest::ToolProcess& p) {
        std::optional<plat::msg::WindowInfo> frame;
        WaitFor([&] { return (frame = FrameOf(p.pid())).has_value() || Ended(p.pid()); });
        return frame;
    }

    QTemporaryDir dir_;
    const fs::path root_{dir_.path().toStdString()};

  private:
    ScopedEnv data_{"HXR_DATA_DIR", (root_ / "data").string()};
    ScopedEnv registry_{"HXR_REGISTRY", (root_ / "registry.reg").string()};
    ScopedEnv key_{"HXR_KEY_FILE", (root_ / "transfer.key").string()};
    ScopedEnv ports_{"HXR_PORT_DIR", (root_ / "ports").string()};
    ScopedEnv display_{"DISPLAY", std::nullopt};
    ScopedEnv wayland_{"WAYLAND_DISPLAY", std::nullopt};
    ScopedEnv qpa_{"QT_QPA_PLATFORM", std::nullopt};
    ScopedEnv xdg_{"XDG_DATA_HOME", (root_ / "xdg").string()};
    ScopedEnv runtime_{"XDG_RUNTIME_DIR", (root_ / "runtime").string()};
};

}  // namespace hxr::transfer::apptest
