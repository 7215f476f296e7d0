// hxrlink and hxrterm, the real programs, over a pair of pseudo-terminals: the relay of this test
// process joins the two masters (and injects faults on the way), the programs open the slaves
// as COM1 (the PC's) and COM2 (the terminal's) of a temporary port folder (HXR_PORT_DIR, which
// the children inherit).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_relay.h"
#include "support/scoped_env.h"
#include "support/tool_process.h"

namespace serial_tools_test {

namespace fs = std::filesystem;
using sio_test::Fault;
using sio_test::FaultPlan;
using tooltest::Finished;
using tooltest::ReadFile;
using tooltest::RunTool;
using tooltest::ToolProcess;
using tooltest::WriteFile;

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Whether process pid, or an agent it started, has the device open (one of its descriptors
// leads to it).
inline bool HoldsDevice(pid_t pid, const std::string& device) {
    for (const auto& [fd, target] : tooltest::OpenFiles(pid)) {
        if (target == device) return true;
    }
    return false;
}

inline fs::path MakeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "hxr-sertools-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) return {};
    return tmpl;
}

// Text-like data: lines as a terminal's scanning records look.
inline std::string TextLike(size_t n, unsigned seed) {
    static const char* kStatus[] = {"OK", "OK", "OK", "SHORT", "DAMAGED", "RECOUNT"};
    std::mt19937 engine(seed);
    auto gen = [&engine] { return static_cast<unsigned>(engine()); };
    std::string s;
    char line[96];
    while (s.size() < n) {
        std::snprintf(line, sizeof line, "2026-%02u-%02u,LOC-%03u,49%010u,%u,%s\r\n",
                      gen() % 12 + 1, gen() % 28 + 1, gen() % 200, gen() % 1000000000u, gen() % 50,
                      kStatus[gen() % 6]);
        s += line;
    }
    s.resize(n);
    return s;
}

class SerialToolsTest : public ::testing::Test {
  protected:
    static constexpr int kPcCom = 1;
    static constexpr int kTermCom = 2;

    SerialToolsTest()
        : dir_(MakeTempDir()),
          port_env_("HXR_PORT_DIR", (dir_ / "ports").string()),
          sysfs_env_("HXR_SYSFS_ROOT", (dir_ / "sys").string()),
          ids_env_("HXR_USB_IDS", std::nullopt),
          relay_(pc_pty_, term_pty_) {}

    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        ASSERT_TRUE(pc_pty_.ok());
        ASSERT_TRUE(term_pty_.ok());
        root_ = dir_ / "root";
        for (const char* sub : {"root", "ports", "sys", "work"}) fs::create_directories(dir_ / sub);
        fs::create_symlink(pc_pty_.slave(), dir_ / "ports" / ("COM" + std::to_string(kPcCom)));
        fs::create_symlink(term_pty_.slave(), dir_ / "ports" / ("COM" + std::to_string(kTermCom)));
        relay_.Start();
    }
    void TearDown() override {
        serve_.reset();
        relay_.Stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // hxrterm serving root_ on `port` (COM2 by default) until stopped; returns once it holds the
    // port, so the PC's first SNRM is not lost to the purge of the opening. Without --timeout in
    // `extra` it waits for calls without limit.
    void Serve(const std::string& port = "com:2", std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"serve", port, "--root", root_.string(), "--name", "TERM-S"};
        args.insert(args.end(), extra.begin(), extra.end());
        serve_ = std::make_unique<ToolProcess>("hxrterm", args, dir_, "serve");
        ASSERT_TRUE(serve_->started());
        ASSERT_TRUE(AwaitHolding(*serve_, device_of(*serve_))) << serve_->Err();
    }

    // Waits until the process holds the device: the next call finds its port open.
    static bool AwaitHolding(const ToolProcess& p, const std::string& device) {
        const auto end = sio_test::Clock::now() + std::chrono::seconds(10);
        while (sio_test::Clock::now() < end) {
            if (HoldsDevice(p.pid(), device)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Waits until a waiting program is between sessions (every "connected" has its "ended") and
    // holds its port again for the next call.
    static void AwaitIdle(const ToolProcess& p, const std::string& device) {
        const auto end = sio_test::Clock::now() + std::chrono::seconds(40);
        for (;;) {
            const std::string err = p.Err();
            if (Count(err, " connected") == Count(err, " ended: ") &&
                HoldsDevice(p.pid(), device)) {
                return;
            }
            if (sio_test::Clock::now() > end) {
                ADD_FAILURE() << "not waiting for a call again:\n" << err;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // One hxrlink command on COM1, run to its end; the server is then ready for the next.
    Finished Link(std::vector<std::string> words, const std::string& protocol = "512",
                  const std::string& port = "com:1", int timeout = 5) {
        std::vector<std::string> args{"--timeout", std::to_string(timeout), "--protocol", protocol,
                                      port};
        args.insert(args.end(), words.begin(), words.end());
        const Finished f = RunTool("hxrlink", args, dir_ / "work");
        if (serve_) AwaitIdle(*serve_, term_pty_.slave());
        return f;
    }

    const std::string& device_of(const ToolProcess& p) const {
        return &p == serve_.get() ? term_pty_.slave() : pc_pty_.slave();
    }

    fs::path dir_;
    sio_test::ScopedEnv port_env_;
    sio_test::ScopedEnv sysfs_env_;
    sio_test::ScopedEnv ids_env_;
    sio_test::RawPty pc_pty_;
    sio_test::RawPty term_pty_;
    sio_test::PtyRelay relay_;
    fs::path root_;
    std::unique_ptr<ToolProcess> serve_;
};

}  // namespace serial_tools_test
