// What the C interface tests share: a fresh folder per test with send, receive and terminal
// folders, records for TCP and serial ports, scoped environment settings (the agents inherit
// them), and a port folder of pseudo-terminals with a fake sysfs tree in which chosen COM
// numbers are USB communication units.
#pragma once

#include <gtest/gtest.h>
#include <hxcomm.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/agent_harness.h"
#include "support/pty_relay.h"

namespace capitest {

namespace fs = std::filesystem;
using agenttest::TempDir;

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

inline HXCOMM_HTInfo TcpPort(uint16_t kind, int port) {
    return agenttest::SocketPort(kind, port);
}

inline HXCOMM_HTInfo ComPort(uint16_t kind, int com) {
    HXCOMM_HTInfo ht{};
    ht.cradle_type = kind;
    ht.port_no = static_cast<uint16_t>(com);
    return ht;
}

// A test with its own send, receive and terminal folders.
class CapiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        root_ = dir_.path() / "terminal";
        send_ = dir_.path() / "send";
        recv_ = dir_.path() / "recv";
        fs::create_directories(root_);
        fs::create_directories(send_);
        fs::create_directories(recv_);
    }

    HXCOMM_Param Param(HXCOMM_HWND hwnd = 0, uint32_t message = 0) const {
        return agenttest::Folders(send_, recv_, hwnd, message);
    }

    TempDir dir_;
    fs::path root_, send_, recv_;
};

// A port folder (HXR_PORT_DIR) of pseudo-terminals and a sysfs tree (HXR_SYSFS_ROOT) below
// `base`; every USB unit added has ids 1234:5678, which HXR_USB_IDS asks for.
class PortBench {
  public:
    explicit PortBench(const fs::path& base)
        : ports_(base / "ports"),
          sys_(base / "sys"),
          port_env_("HXR_PORT_DIR", ports_.string()),
          sys_env_("HXR_SYSFS_ROOT", sys_.string()),
          ids_env_("HXR_USB_IDS", std::string("1234:5678")) {
        fs::create_directories(ports_);
        fs::create_directories(sys_ / "class" / "tty");
        fs::create_directories(sys_ / "bus" / "usb" / "drivers" / "cdc_acm");
    }

    const fs::path& ports() const { return ports_; }

    // A new pseudo-terminal linked as COMn; null when none can be made.
    sio_test::RawPty* AddPort(int com) {
        auto pty = std::make_unique<sio_test::RawPty>();
        if (!pty->ok()) return nullptr;
        fs::create_symlink(pty->slave(), ports_ / ("COM" + std::to_string(com)));
        ptys_.push_back(std::move(pty));
        return ptys_.back().get();
    }

    // Puts a USB device behind the tty of pty; `bound` false leaves it without a driver (a
    // unit being unplugged); other ids make it some other USB serial device.
    void MakeUnit(const sio_test::RawPty& pty, bool bound = true, const char* vendor = "1234",
                  const char* product = "5678") {
        const std::string tty = pty.tty_name();
        const fs::path usbdev =
            sys_ / "devices" / "pci0000:00" / "usb1" / ("1-" + std::to_string(++units_));
        fs::create_directories(usbdev);
        std::ofstream(usbdev / "idVendor") << vendor << "\n";
        std::ofstream(usbdev / "idProduct") << product << "\n";
        const fs::path unit = usbdev / (usbdev.filename().string() + ":1.0");
        const fs::path tty_dir = unit / "tty" / tty;
        fs::create_directories(tty_dir);
        fs::create_directory_symlink(fs::relative(unit, tty_dir), tty_dir / "device");
        fs::create_directory_symlink(fs::relative(tty_dir, sys_ / "class" / "tty"),
                                     sys_ / "class" / "tty" / tty);
        if (bound) {
            const fs::path driver = sys_ / "bus" / "usb" / "drivers" / "cdc_acm";
            fs::create_directory_symlink(fs::relative(driver, unit), unit / "driver");
        }
    }

  private:
    fs::path ports_;
    fs::path sys_;
    ScopedEnv port_env_;
    ScopedEnv sys_env_;
    ScopedEnv ids_env_;
    std::vector<std::unique_ptr<sio_test::RawPty>> ptys_;
    int units_ = 0;
};

}  // namespace capitest
