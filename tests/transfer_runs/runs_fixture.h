// End-to-end runs of the controller with the real library, real agents and hxrterm terminals on
// 127.0.0.1: terminals are started without blocking the test thread, whose queue keeps serving
// the agents' notifications meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/msg_api.h"
#include "support/pty_relay.h"
#include "support/scoped_env.h"
#include "support/tool_process.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/file_trans_manager.h"
#include "transfer/core/texts.h"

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
        pid_ = testsupport::SpawnWithOutput(HXR_BIN_DIR "/hxrterm", args, cwd, cwd / (tag + ".out"),
                                            err_);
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
        // COM ports of the run's serial links; agents and terminals inherit the folder.
        fs::create_directories(root_ / "ports");
        port_env_ =
            std::make_unique<sio_test::ScopedEnv>("HXR_PORT_DIR", (root_ / "ports").string());
        writer_ = std::make_unique<CommLogWriter>();
        ASSERT_TRUE(writer_->Install());
        ASSERT_TRUE(writer_->Open(Q(root_ / "test.log")));
    }
    void TearDown() override {
        writer_.reset();
        // Every log text was filled in.
        const std::string log = Log();
        for (const char* mark : {"%1", "%2", "%3", "%s", "%d"}) {
            EXPECT_EQ(log.find(mark), std::string::npos) << mark << " in\n" << log;
        }
    }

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
    std::unique_ptr<sio_test::ScopedEnv> port_env_;
    std::unique_ptr<CommLogWriter> writer_;
};

inline CFileCmd Cmd(int kind, const char* local, const char* remote, const char* renamed = "") {
    CFileCmd c;
    c.kind = kind;
    c.local_file_name = QString::fromUtf8(local);
    c.remote_file_name = QString::fromUtf8(remote);
    c.new_file = QString::fromUtf8(renamed);
    return c;
}

// A controller that records what each worker's list did and when the run ended.
class RunController : public CFileTransManagerBase {
  public:
    struct Executed {
        QString destination;
        int result = 0;
        std::vector<int> successes;
        std::size_t found = 0;
    };
    std::vector<int> executed;
    std::vector<Executed> lists;
    int runs_ended = 0;

    const Executed* ListOf(const QString& destination) const {
        for (const Executed& e : lists) {
            if (e.destination == destination) return &e;
        }
        return nullptr;
    }

  protected:
    void OnExecuted(CFileTransThread* w, int r) override {
        executed.push_back(r);
        if (w == nullptr) return;
        Executed e{w->Destination().name, r, {}, w->FoundEntries().size()};
        for (const CFileCmd& cmd : w->Commands()) e.successes.push_back(cmd.success);
        lists.push_back(std::move(e));
    }
    void OnRunEnded() override { ++runs_ended; }
};

// The most bytes an open, still unnamed file below folder holds in any process of the test: a
// receive into that folder is under way (a received file has no name until it is whole).
inline std::uintmax_t BytesInFlight(const QString& folder) {
    const std::string prefix = folder.toStdString();
    std::uintmax_t most = 0;
    for (pid_t pid : tooltest::ProcessTree(::getpid())) {
        std::error_code ec;
        const fs::path fds = fs::path("/proc") / std::to_string(pid) / "fd";
        for (const auto& e : fs::directory_iterator(fds, ec)) {
            std::error_code link_ec;
            const std::string target = fs::read_symlink(e.path(), link_ec).string();
            if (link_ec || target.rfind(prefix, 0) != 0) continue;
            std::error_code size_ec;
            const std::uintmax_t size = fs::file_size(e.path(), size_ec);
            if (!size_ec) most = std::max(most, size);
        }
    }
    return most;
}

// A serial link of two pseudo-terminals joined by a relay: the PC's COM pc_com and the
// terminal's COM pc_com + 1 in the run's port folder.
class SerialLink {
  public:
    SerialLink(const fs::path& ports, int pc_com) : pc_com_(pc_com), relay_(pc_, term_) {
        if (!pc_.ok() || !term_.ok()) return;
        fs::create_symlink(pc_.slave(), ports / ("COM" + std::to_string(pc_com)));
        fs::create_symlink(term_.slave(), ports / ("COM" + std::to_string(pc_com + 1)));
        relay_.Start();
        ok_ = true;
    }
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    bool ok() const { return ok_; }
    int pc_com() const { return pc_com_; }
    // The terminal's side, as hxrterm names it.
    std::string term_port() const { return "com:" + std::to_string(pc_com_ + 1); }
    sio_test::PtyRelay& relay() { return relay_; }

  private:
    int pc_com_;
    sio_test::RawPty pc_;
    sio_test::RawPty term_;
    sio_test::PtyRelay relay_;
    bool ok_ = false;
};

// Until the serving terminal reports that it waits for the PC.
inline bool WaitServing(Terminal& t) {
    return PumpFor([&] { return t.Ended() || t.Err().find(" waits on ") != std::string::npos; },
                   20000) &&
           !t.Ended();
}

// A COM port destination.
inline TransDestination Serial(int com) {
    TransDestination d;
    d.ht.cradle_type = kCradleCom;
    d.ht.port_no = static_cast<uint16_t>(com);
    d.name = QStringLiteral("COM%1").arg(com);
    d.selected = 1;
    return d;
}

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
