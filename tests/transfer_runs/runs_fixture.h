// End-to-end runs of the controller with the real library, real agents and hxrterm terminals on
// 127.0.0.1: terminals are started without blocking the test thread, whose queue keeps serving
// the agents' notifications meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/msg_api.h"
#include "support/scoped_env.h"
#include "support/tool_process.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/file_trans_manager.h"

namespace hxr::transfer::runs_test {

namespace fs = std::filesystem;

inline QString Q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// Serves the test thread's queue until done() (checked at least every 20 ms).
inline bool PumpFor(const std::function<bool()>& done, int ms = 60000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        plat::msg::PumpPending();
        plat::msg::WaitMessage(20);
    }
    return true;
}

// hxrterm as a child process that the test pumps beside.
class Terminal {
  public:
    Terminal(const std::vector<std::string>& args, const fs::path& cwd, const std::string& tag)
        : err_(cwd / (tag + ".err")) {
        (void)tooltest::detail::kOwnNamespace;
        pid_ = testsupport::SpawnWithOutput(std::string(HXR_BIN_DIR) + "/hxrterm", args, cwd,
                                            cwd / (tag + ".out"), err_);
    }
    ~Terminal() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Ended() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        return true;
    }
    void Kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
    }
    void Stop() {
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }
    int status() const { return status_; }
    pid_t pid() const { return pid_; }
    std::string Err() const { return tooltest::ReadFile(err_); }

  private:
    pid_t pid_ = -1;
    int status_ = -1;
    fs::path err_;
};

class RunsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
        for (const char* sub : {"systmp", "recv", "send", "temp", "term"}) {
            fs::create_directories(root_ / sub);
        }
        data_env_ =
            std::make_unique<sio_test::ScopedEnv>("HXR_DATA_DIR", (root_ / "data").string());
        writer_ = std::make_unique<CommLogWriter>();
        ASSERT_TRUE(writer_->Install());
        ASSERT_TRUE(writer_->Open(Q(root_ / "test.log")));
    }
    void TearDown() override { writer_.reset(); }

    void Prepare(CFileTransManagerBase& c) const {
        c.params().recv_folder = Q(root_ / "recv") + u'/';
        c.params().send_folder = Q(root_ / "send") + u'/';
        c.params().temp_folder = Q(root_ / "temp");
        c.params().search_timeout = 10;
        c.params().comm_timeout = 10;
    }
    // Temp receive folders left below the run's temp base.
    std::vector<fs::path> TempLeftovers() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(root_ / "temp")) out.push_back(e.path());
        return out;
    }
    std::string Log() const { return tooltest::ReadFile(root_ / "test.log"); }

    QTemporaryDir dir_;
    fs::path root_;

  private:
    std::unique_ptr<sio_test::ScopedEnv> data_env_;
    std::unique_ptr<CommLogWriter> writer_;
};

// A destination on 127.0.0.1: passive listening (the terminal calls) or a terminal to call.
inline TransDestination Tcp(int port, int type) {
    TransDestination d;
    d.ht.cradle_type = static_cast<uint16_t>(type);
    d.ht.port_no = static_cast<uint16_t>(port);
    std::snprintf(d.ht.ip_address, sizeof d.ht.ip_address, "127.0.0.1");
    d.name = QStringLiteral("127.0.0.1");
    d.selected = 1;
    return d;
}

}  // namespace hxr::transfer::runs_test
