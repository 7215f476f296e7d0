// hxrrun as a process on a data folder of its own: the settings file written by the test, the
// terminals hxrterm processes on 127.0.0.1.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/tool_process.h"

namespace hxrruntest {

namespace fs = std::filesystem;

inline std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const size_t stop = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(at, stop - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        at = stop + 1;
    }
    return out;
}

class HxrrunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* sub : {"data", "recv", "send", "temp", "term"}) {
            fs::create_directories(root_ / sub);
        }
    }
    void WriteSettingsText(const std::string& text) const {
        tooltest::WriteFile(root_ / "data" / "HxrTransfer.ini", text);
    }
    std::string Settings() const { return tooltest::ReadFile(root_ / "data" / "HxrTransfer.ini"); }
    std::string Log() const { return tooltest::ReadFile(root_ / "data" / "HxrTransfer.log"); }
    std::string Path(const char* sub) const { return (root_ / sub).string() + "/"; }
    // The settings file: the system block every run uses (short waits, temp folders below the
    // test's folder) followed by `lines`.
    void WriteSettings(const std::vector<std::string>& lines, int ni_port = 65021) const {
        std::vector<std::string> all{
            "[SystemParam]", "SearchTimeout=" + std::to_string(search_timeout_), "CommTimeout=10",
            "DefNIPort=" + std::to_string(ni_port), "TempFolder=" + Path("temp")};
        all.insert(all.end(), lines.begin(), lines.end());
        WriteSettingsText(Crlf(all));
    }
    tooltest::Finished Run(const std::vector<std::string>& args) const {
        return tooltest::RunTool("hxrrun", args, root_);
    }
    std::vector<fs::path> TempLeftovers() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::recursive_directory_iterator(root_ / "temp")) {
            if (e.is_regular_file()) out.push_back(e.path());
        }
        return out;
    }

    int search_timeout_ = 10;  // seconds
    QTemporaryDir dir_;
    const fs::path root_{dir_.path().toStdString()};

  private:
    sio_test::ScopedEnv data_{"HXR_DATA_DIR", (root_ / "data").string()};
    sio_test::ScopedEnv key_{"HXR_KEY_FILE", (root_ / "transfer.key").string()};
    sio_test::ScopedEnv ports_{"HXR_PORT_DIR", (root_ / "no-ports").string()};
};

// Waits until `done` or `limit` passed; polls every 20 ms.
template <typename F>
bool WaitFor(F done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace hxrruntest
