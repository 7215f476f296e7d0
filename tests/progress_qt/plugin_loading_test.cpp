// Finding and loading the window's plug-in: when a display counts as present, where it is
// looked for, and what a module that is no plug-in gets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "linkengine/session/progress_plugin.h"
#include "tests/progress_qt/window_support.h"
#include "tests/session_log/test_env.h"

namespace fs = std::filesystem;

namespace {

TEST(ProgressPlugin, DisplayIsAnyOfTheThreeSettings) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        bool available;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},    {"", "", "", false},
        {":0", nullptr, nullptr, true},        {nullptr, "wayland-0", nullptr, true},
        {nullptr, nullptr, "offscreen", true},
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        env.Set("DISPLAY", c.display);
        env.Set("WAYLAND_DISPLAY", c.wayland);
        env.Set("QT_QPA_PLATFORM", c.platform);
        EXPECT_EQ(DisplayAvailable(), c.available)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.platform ? c.platform : "-");
    }
}

TEST(ProgressPlugin, LookedForBesideTheProgramThenTheEngine) {
    // This program and the engine are built into one folder: one place to look.
    const std::string bin = fs::canonical(HXR_BIN_DIR).string();
    EXPECT_EQ(ProgressPluginCandidates(),
              std::vector<std::string>{bin + "/" + kProgressPluginFile});
}

TEST(ProgressPlugin, ModulesThatAreNoPluginAreRefusedWithTheReason) {
    char tmpl[] = "/tmp/hxr_plugin_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path garbage = fs::path(tmpl) / kProgressPluginFile;
    std::ofstream(garbage) << "not a library\n";
    std::string error;
    EXPECT_FALSE(LoadProgressPlugin(garbage.c_str(), &error));
    EXPECT_NE(error.find("cannot load " + garbage.string()), std::string::npos) << error;

    const std::string other = std::string(HXR_BIN_DIR) + "/libHxrLinkApi.so";
    EXPECT_FALSE(LoadProgressPlugin(other.c_str(), &error));
    EXPECT_NE(error.find("has no hxr_progress_plugin_init"), std::string::npos) << error;
    EXPECT_FALSE(LoadProgressPlugin("", &error));
    fs::remove_all(tmpl);
}

TEST(ProgressPlugin, LoadingTheRealOneAgainStillRegisters) {
    ASSERT_TRUE(windowtest::PluginLoaded());
    const std::string path = std::string(HXR_BIN_DIR) + "/" + kProgressPluginFile;
    std::string error;
    EXPECT_TRUE(LoadProgressPlugin(path.c_str(), &error)) << error;
    EXPECT_NE(GetProgressViewFactory(), nullptr);
}

}  // namespace
