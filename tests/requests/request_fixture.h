// Helpers of the request tests: a fresh folder pair per test, a server session on its own
// thread over one end of an in-process link, and a hand-driven peer for the other end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/messages.h"
#include "support/pipe_transport.h"

namespace reqtest {

namespace fs = std::filesystem;

// A temporary folder with a send and a receive folder below it, removed with everything in it.
class Folders {
  public:
    Folders() {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/hxr-req-XXXXXX";
        if (!mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
        root_ = tmpl;
        fs::create_directories(Send());
        fs::create_directories(Recv());
    }
    ~Folders() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    std::string Root() const { return root_; }
    std::string Send() const { return root_ + "/send"; }
    std::string Recv() const { return root_ + "/recv"; }
    std::string Log() const { return root_ + "/session.log"; }

    static void Write(const std::string& path, const std::string& content) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool Exists(const std::string& path) {
        std::error_code ec;
        return fs::exists(fs::symlink_status(path, ec));
    }
    // The ASCII characters of a UTF-16LE debug log.
    std::string LogText() const {
        std::string raw = Read(Log()), out;
        for (size_t i = 2; i + 1 < raw.size(); i += 2)
            if (raw[i + 1] == 0) out.push_back(raw[i]);
        return out;
    }

  private:
    std::string root_;
};

// The link of one test: end 0 for the client (or the test's peer), end 1 for the server.
struct Link {
    explicit Link(uint16_t max_send = 2048, uint16_t baud = 15) {
        auto [a, b] = test::PipeTransport::MakePair(max_send, baud);
        client = std::move(a);
        server = std::move(b);
    }
    std::unique_ptr<test::PipeTransport> client;
    std::unique_ptr<test::PipeTransport> server;
};

// A PC serving a terminal: Listen, then Accept when the listen succeeded, on its own thread.
class ServerRun {
  public:
    using Setup = std::function<void(CommServer&)>;

    ServerRun(test::PipeTransport& ml, const Folders& folders, Setup setup = {},
              uint32_t timeout = 5)
        : ml_(ml), send_(folders.Send()), recv_(folders.Recv()), log_(folders.Log()) {
        thread_ = std::thread([this, setup, timeout] {
            CommServer server(&ml_, log_.c_str());
            server.NotifyDefaultPath(send_.c_str(), recv_.c_str());
            if (setup) setup(server);
            listen_ = server.Listen(timeout);
            if (listen_ == HXCOMM_OK) accept_ = server.Accept(timeout);
        });
    }
    ~ServerRun() {
        if (thread_.joinable()) {
            ml_.Vanish();
            thread_.join();
        }
    }
    ServerRun(const ServerRun&) = delete;
    ServerRun& operator=(const ServerRun&) = delete;

    // Waits for the server to end by itself.
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    HXCOMM_RESULT ListenResult() {
        Join();
        return listen_;
    }
    HXCOMM_RESULT AcceptResult() {
        Join();
        return accept_;
    }

  private:
    test::PipeTransport& ml_;
    std::string send_, recv_, log_;
    std::thread thread_;
    HXCOMM_RESULT listen_ = HXCOMM_PENDING;
    HXCOMM_RESULT accept_ = HXCOMM_PENDING;
};

// The test acting as the other side: hand-built messages out, raw packets in.
class Peer {
  public:
    explicit Peer(MiddleLayer& ml) : ml_(ml) {}

    bool Send(CMessage& m) {
        std::vector<unsigned char> buf(CommTerm::kBufferSize);
        long n = m.Serialize(buf.data(), static_cast<long>(buf.size()));
        return n > 0 && ml_.Send(reinterpret_cast<const char*>(buf.data()), n, 5) == n;
    }
    // The next packet, empty when none came in time.
    std::vector<unsigned char> RecvRaw(long timeout = 5) {
        std::vector<unsigned char> buf(CommTerm::kBufferSize);
        long n =
            ml_.Recv(reinterpret_cast<char*>(buf.data()), static_cast<long>(buf.size()), timeout);
        buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return buf;
    }
    // Reads the next packet into `out`; false unless it is exactly one message of its type.
    template <class T>
    bool Recv(T& out, long timeout = 5) {
        std::vector<unsigned char> p = RecvRaw(timeout);
        if (p.size() < 2 || (p[0] | (p[1] << 8)) != out.GetType()) return false;
        out.Deserialize(p.data() + 2, p.data() + p.size());
        return out.GetSize() == static_cast<long>(p.size());
    }
    // Waits for the other end to call, as a terminal waits for the PC.
    bool Sniff() { return ml_.Sniff(5) == 0; }
    // Connects as a terminal would and reads the answer.
    bool Connect(ReqConnect& req, ResConnect& res) {
        return ml_.Connect(5) == 0 && Send(req) && Recv(res);
    }

  private:
    MiddleLayer& ml_;
};

inline HXCOMM_RESULT ConnectClient(CommClient& client, uint16_t version = CommTerm::kVersion512) {
    ReqConnect req;
    req.SetVersion(version);
    return req.Request(client, 5);
}

}  // namespace reqtest
