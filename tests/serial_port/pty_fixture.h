// Pseudo-terminals linked as COMn into a fresh port folder (HXR_PORT_DIR), a temporary working
// folder, and helpers to play the terminal on the master side.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace serial_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class Pty {
  public:
    Pty() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            char name[128];
            if (ptsname_r(master_, name, sizeof name) == 0) slave_ = name;
        }
    }
    ~Pty() {
        if (master_ >= 0) ::close(master_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return master_ >= 0 && !slave_.empty(); }
    const std::string& slave() const { return slave_; }
    int master() const { return master_; }

    bool Write(const Bytes& b) const {
        return ::write(master_, b.data(), b.size()) == static_cast<ssize_t>(b.size());
    }
    // Reads until `n` bytes came or a second passed (only a bound for a broken test).
    Bytes Read(size_t n) const {
        Bytes out;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (out.size() < n && std::chrono::steady_clock::now() < end) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            uint8_t buf[4096];
            const ssize_t r = ::read(master_, buf, sizeof buf);
            if (r > 0) out.insert(out.end(), buf, buf + r);
        }
        return out;
    }

  private:
    int master_ = -1;
    std::string slave_;
};

// A fresh temporary folder with a port folder inside, set as HXR_PORT_DIR for the test.
class PortFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "hxr-serial-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        ports_ = root_ / "ports";
        fs::create_directories(ports_);
        const char* old = std::getenv("HXR_PORT_DIR");
        if (old != nullptr) old_port_dir_ = old;
        setenv("HXR_PORT_DIR", ports_.c_str(), 1);
    }
    void TearDown() override {
        if (old_port_dir_) {
            setenv("HXR_PORT_DIR", old_port_dir_->c_str(), 1);
        } else {
            unsetenv("HXR_PORT_DIR");
        }
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Link(const Pty& pty, int com) {
        fs::create_symlink(pty.slave(), ports_ / ("COM" + std::to_string(com)));
    }

    fs::path root_;
    fs::path ports_;
    std::optional<std::string> old_port_dir_;
};

// Runs the rest of a scope in another working folder.
class ScopedCwd {
  public:
    explicit ScopedCwd(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~ScopedCwd() {
        std::error_code ec;
        fs::current_path(old_, ec);
    }

  private:
    fs::path old_;
};

}  // namespace serial_test
