// A PC side and a terminal side of the serial link in one test: two pseudo-terminals in a fresh
// port folder (HXR_PORT_DIR: COM1 the PC's, COM2 the terminal's) joined by a relay, a fake sysfs
// tree (HXR_SYSFS_ROOT) in which COM1 is a USB communication unit, and helpers that run the
// terminal side on its own thread.
//
// A side that answers DISC closes its port at once, and on a pseudo-terminal closing can still
// discard that last UA before the relay read it; the caller then repeats DISC until its timeout
// and still ends with 0. Tests therefore close with short timeouts.
#pragma once

#include <gtest/gtest.h>
#include <hxcomm.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "linkengine/transport/ml_sio.h"
#include "support/fake_usb_sysfs.h"
#include "support/pty_relay.h"
#include "support/scoped_env.h"

namespace sio_test {

namespace fs = std::filesystem;
using Packet = std::vector<char>;

constexpr int kPcCom = 1;
constexpr int kTermCom = 2;

// A packet whose bytes follow from its number, so either side can check it.
inline Packet MakePacket(uint32_t id, size_t size) {
    Packet p(size);
    std::mt19937 rng(id * 2654435761u + 17);
    for (char& c : p) c = static_cast<char>(rng());
    return p;
}

inline fs::path MakeTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "hxr-link-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) return {};
    return tmpl;
}

class LinkTest : public ::testing::Test {
  protected:
    LinkTest()
        : root_(MakeTempDir()),
          port_env_("HXR_PORT_DIR", (root_ / "ports").string()),
          sysfs_env_("HXR_SYSFS_ROOT", (root_ / "sys").string()),
          ids_env_("HXR_USB_IDS", std::nullopt),
          relay_(pc_pty_, term_pty_) {}

    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        ASSERT_TRUE(pc_pty_.ok());
        ASSERT_TRUE(term_pty_.ok());
        fs::create_directories(root_ / "ports");
        fs::create_directories(root_ / "sys" / "class" / "tty");
        fs::create_directories(root_ / "sys" / "bus" / "usb" / "drivers" / "cdc_acm");
        fs::create_symlink(pc_pty_.slave(), root_ / "ports" / ("COM" + std::to_string(kPcCom)));
        fs::create_symlink(term_pty_.slave(), root_ / "ports" / ("COM" + std::to_string(kTermCom)));
        AddUnit(pc_pty_.tty_name());
        relay_.Start();
    }
    void TearDown() override {
        relay_.Stop();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Puts a bound USB device with ids 1234:5678 behind a tty into the fake sysfs tree.
    void AddUnit(const std::string& tty) { unit_ = AddUsbUnit(root_ / "sys", tty); }
    // The unit is pulled: its driver lets go of it.
    void RemoveUnit() { fs::remove(unit_ / "driver"); }
    void RestoreUnit() {
        const fs::path driver = root_ / "sys" / "bus" / "usb" / "drivers" / "cdc_acm";
        if (!fs::exists(unit_ / "driver")) {
            fs::create_directory_symlink(fs::relative(driver, unit_), unit_ / "driver");
        }
    }

    // Runs the terminal side's script on its own thread.
    std::future<void> Terminal(std::function<void(ML_Sio&)> script) {
        return std::async(std::launch::async,
                          [this, script = std::move(script)] { script(term_); });
    }
    // Waits until the terminal side has its port open and waits for a call.
    void AwaitSniffing() {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (term_.link_state().state() != SioState::kOpening && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Terminal waits with Sniff, the PC calls; both must succeed.
    void Open(std::future<void>& terminal, std::function<void(ML_Sio&)> after_sniff,
              long timeout = 3) {
        terminal = Terminal([timeout, after_sniff = std::move(after_sniff)](ML_Sio& t) {
            const long r = t.Sniff(timeout);
            EXPECT_EQ(r, 0) << t.GetInternalError();
            if (r == 0) after_sniff(t);
        });
        AwaitSniffing();
        ASSERT_EQ(pc_.Connect(timeout), 0) << pc_.GetInternalError();
    }

    // Sends one packet and expects it to be taken.
    static void SendOk(ML_Sio& side, const Packet& p, long timeout = 3) {
        EXPECT_EQ(side.Send(p.data(), static_cast<long>(p.size()), timeout),
                  static_cast<long>(p.size()))
            << side.GetInternalError();
    }
    // Receives one packet and expects it byte for byte.
    static void RecvOk(ML_Sio& side, const Packet& expected, long timeout = 3) {
        Packet got(4096);
        const long n = side.Recv(got.data(), static_cast<long>(got.size()), timeout);
        ASSERT_EQ(n, static_cast<long>(expected.size())) << side.GetInternalError();
        got.resize(static_cast<size_t>(n));
        EXPECT_TRUE(got == expected) << "packet of " << n << " bytes differs";
    }

    fs::path root_;
    ScopedEnv port_env_;
    ScopedEnv sysfs_env_;
    ScopedEnv ids_env_;
    RawPty pc_pty_;
    RawPty term_pty_;
    PtyRelay relay_;
    fs::path unit_;
    ML_Sio pc_{kPcCom, HXCOMM_CRADLE_USB};
    ML_Sio term_{kTermCom, HXCOMM_CRADLE_COM};
};

}  // namespace sio_test
