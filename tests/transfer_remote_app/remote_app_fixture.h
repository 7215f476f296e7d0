// HxrTransfer -d driven from outside over 127.0.0.1: a host of the remote-control service, a
// client of the log echo, the settings of one automatic setting with a TCP destination, and a
// terminal (hxrterm serve) that can be started late, so that a run is certain to be still
// connecting while the test talks to the service.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"
#include "transfer_app/app_fixture.h"

namespace hxr::transfer::remoteapp {

using namespace std::chrono_literals;
using apptest::WaitFor;
namespace fs = std::filesystem;

inline constexpr char kHello[] = "Hello This is Client\t";
inline constexpr char kExecute[] = "Please Execute\t";
inline constexpr char kAreYouOk[] = "Are you OK\t";
inline constexpr char kHostOk[] = "Hello This is Host OK\t";
inline constexpr char kBusy[] = "I am Busy Now\t";
inline constexpr char kWait[] = "Wait a moment. OK\t";
inline constexpr char kComplete[] = "Complete OK\t";
inline constexpr char kIncomplete[] = "Incomplete OK\t";
inline constexpr char kOk[] = "OK\t";

// A plain TCP client on 127.0.0.1; reads wait on poll with a deadline.
class Peer {
  public:
    explicit Peer(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ =
            fd_.valid() && ::connect(fd_.get(), reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    }
    bool connected() const { return connected_; }
    bool eof() const { return eof_; }

    bool Send(std::string_view bytes) {
        return ::send(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Exactly `n` bytes, or what came before the limit or the end of the stream.
    std::string Read(size_t n, std::chrono::milliseconds limit = 60s) {
        return ReadWhile([&](const std::string& got) { return got.size() < n; }, limit);
    }
    // Sends `request` and reads as many bytes as `answer` has.
    std::string Ask(std::string_view request, std::string_view answer,
                    std::chrono::milliseconds limit = 60s) {
        if (!Send(request)) return {};
        return Read(answer.size(), limit);
    }
    // Whatever arrives within `quiet` (the answer must not be followed by more).
    std::string ReadFor(std::chrono::milliseconds quiet) {
        return ReadWhile([](const std::string&) { return true; }, quiet);
    }
    // Reads while `more(received)` holds, until the limit or the end of the stream.
    template <typename More>
    std::string ReadWhile(More more, std::chrono::milliseconds limit) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!eof_ && more(got)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_.get(), POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::recv(fd_.get(), buf, sizeof buf, 0);
            if (n <= 0) {
                eof_ = true;
                break;
            }
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

  private:
    plat::UniqueFd fd_;
    bool connected_ = false;
    bool eof_ = false;
};

// A terminal serving the folder `term` on 127.0.0.1:port once started.
class Terminal {
  public:
    Terminal(const fs::path& root, int port) : root_(root), port_(port) {}
    bool Start() {
        process_ = std::make_unique<tooltest::ToolProcess>(
            "hxrterm",
            std::vector<std::string>{"serve", "tcp:127.0.0.1:" + std::to_string(port_), "--root",
                                     (root_ / "term").string(), "--name", "HT-R"},
            root_, "hxrterm");
        return process_->started() && tooltest::WaitListening(port_);
    }
    int port() const { return port_; }
    std::string Err() const { return process_ ? process_->Err() : std::string(); }

  private:
    fs::path root_;
    int port_;
    std::unique_ptr<tooltest::ToolProcess> process_;
};

// What one automatic setting looks like in the settings file.
struct AutoSetting {
    int listen_port = 0;
    std::optional<int> terminal_port;  // the one TCP destination, selected; none: none
    std::vector<std::vector<std::string>> commands;  // Cmd, LocalFileName, RemoteFileName
};

class RemoteAppTest : public apptest::AppTest {
  protected:
    // [SystemParam] (the search waits `search_timeout` seconds, so a terminal may come late),
    // then setting 1 with RemoteStart 1 and `system` lines added to the system block.
    void WriteRemoteSettings(const AutoSetting& setting, int search_timeout,
                             const std::vector<std::string>& system = {}) const {
        std::vector<std::string> lines{"[SystemParam]",
                                       "SearchTimeout=" + std::to_string(search_timeout),
                                       "CommTimeout=10",
                                       "DefNIPort=" + std::to_string(tooltest::FreePort()),
                                       "TempFolder=" + Path("temp"),
                                       "RemoteBindAddress=127.0.0.1"};
        lines.insert(lines.end(), system.begin(), system.end());
        lines.insert(lines.end(), {"[AutoFileTransParam1]", "RemoteStart=1",
                                   "ListenPort=" + std::to_string(setting.listen_port),
                                   "RecvDir=" + Path("recv"), "SendDir=" + Path("send"),
                                   "ExistSubRecvDir=0", "RetryCount=0"});
        if (setting.terminal_port) {
            lines.insert(
                lines.end(),
                {"PortNum=1", "Port0=127.0.0.1", "Select0=1", "CradleType0=10",
                 "PortNo0=" + std::to_string(*setting.terminal_port), "TermIP0=127.0.0.1"});
        } else {
            lines.push_back("PortNum=0");
        }
        lines.push_back("CmdNum=" + std::to_string(setting.commands.size()));
        for (size_t i = 0; i < setting.commands.size(); ++i) {
            const std::string n = std::to_string(i);
            const std::vector<std::string>& c = setting.commands[i];
            lines.insert(lines.end(), {"Cmd" + n + "=" + c[0], "LocalFileName" + n + "=" + c[1],
                                       "RemoteFileName" + n + "=" + c[2], "NewFile" + n + "="});
        }
        tooltest::WriteFile(SettingsPath(), apptest::Crlf(lines));
    }

    // Starts "-d" and waits until it listens on `port`.
    std::unique_ptr<tooltest::ToolProcess> StartService(int port) const {
        auto app = Start({"-d"}, "service");
        const bool listening =
            WaitFor([&] {
                return tooltest::WaitListening(port, 100ms) || apptest::Ended(app->pid());
            }) &&
            !apptest::Ended(app->pid());
        EXPECT_TRUE(listening) << app->Err() << Log();
        return app;
    }

    // Ends "-d" in order; its exit status.
    static int Stop(tooltest::ToolProcess& app) {
        app.Signal(SIGTERM);
        return app.Wait().status;
    }

  private:
    // The message namespace of this test alone: the application and its agents inherit it.
    sio_test::ScopedEnv ns_{"HXR_IPC_NS", [] {
                                std::random_device rd;
                                return "remoteapp" + std::to_string(::getpid()) + "x" +
                                       std::to_string(rd() % 1000000);
                            }()};
};

}  // namespace hxr::transfer::remoteapp
