// A client session and a server session joined by an in-process link, each on its own thread
// as in the agents, with a PC-side folder and a terminal-side folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <thread>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/messages.h"
#include "support/pipe_transport.h"

namespace stack {

namespace fs = std::filesystem;

// Sets up both sides of a session test and drives the client through it. The file helpers fill and
// check the two folders, while SessionPair owns the folders, the link ends and the server thread.
// A test that wants a live terminal calls Serve first, because OnClient blocks until its function
// is done. That function usually runs Connect, then Put or Get, then Bye, and ServerResult
// afterwards collects how the server ended.
inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    // The temporary stream is closed at the end of this statement, so the data is in the file
    // before the caller goes on. Old content is replaced.
    std::ofstream(p, std::ios::binary) << data;
}

// The generator's sequence is fixed by the standard, so one seed gives the same bytes on each run.
inline std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

inline std::string TextLike(size_t n) {
    static const char* words[] = {"scan ", "item ", "0042 ", "shelf ", "\r\n", "qty=12 "};
    std::string s;
    // The i / 3 term shifts the cycle by one word every third step: i = 0 to 5 picks words 0, 1,
    // 2, 4, 5, 0. The last word may overshoot n and is cut by the resize.
    for (size_t i = 0; s.size() < n; ++i) s += words[(i * 7 + i / 3) % 6];
    s.resize(n);
    return s;
}

// The PC (client) and the simulated terminal (server) of one connection.
class SessionPair {
  public:
    explicit SessionPair(uint16_t max_send = 2048, uint16_t baud_code = 15) {
        root_ = fs::temp_directory_path() /
                ("hxr-stack-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
        // Process id and counter keep pairs apart, but an id can come round again, so a leftover
        // folder of that name is cleared first.
        fs::remove_all(root_);
        pc_dir_ = root_ / "pc";
        term_dir_ = root_ / "terminal";
        fs::create_directories(pc_dir_);
        fs::create_directories(term_dir_);
        pc_path_ = pc_dir_.string();
        term_path_ = term_dir_.string();
        auto [a, b] = test::PipeTransport::MakePair(max_send, baud_code);
        client_ml_ = std::move(a);
        server_ml_ = std::move(b);
    }
    // The server thread uses the link and the path strings, so it has to end before the folders
    // and members go.
    ~SessionPair() {
        Stop();
        fs::remove_all(root_);
    }

    // Starts the terminal's session thread: it waits for the PC and serves until it ends.
    void Serve(uint32_t timeout = 5) {
        server_done_ = std::async(std::launch::async, [this, timeout] {
            CommServer server(server_ml_.get(), nullptr);
            server.NotifyDefaultPath(term_path_.c_str(), term_path_.c_str());
            server_ = &server;
            HXCOMM_RESULT r = server.Listen(timeout);
            if (r == HXCOMM_OK) r = server.Accept(timeout);
            server_ = nullptr;
            return r;
        });
    }
    // Call it once after Serve: get() waits for the thread and empties the future, after which
    // Stop finds nothing to do.
    HXCOMM_RESULT ServerResult() { return server_done_.get(); }
    void Stop() {
        if (server_done_.valid()) {
            // Breaking the link first makes a server blocked in Recv return with ML_LINKDOWN;
            // without it the wait below could last the whole time-out.
            client_ml_->Vanish();
            server_done_.wait();
        }
    }

    // Runs fn on a thread of its own with a fresh client session, as an agent would.
    template <typename Fn>
    auto OnClient(Fn fn) {
        // The get() blocks the caller until fn has returned and passes on its value or exception.
        // The client session is gone by then, but the link stays in the pair.
        return std::async(std::launch::async,
                          [this, fn] {
                              CommClient client(client_ml_.get(), nullptr);
                              client.NotifyDefaultPath(pc_path_.c_str(), pc_path_.c_str());
                              return fn(client);
                          })
            .get();
    }

    const fs::path& PcDir() const { return pc_dir_; }
    const fs::path& TerminalDir() const { return term_dir_; }
    test::PipeTransport& ClientLink() { return *client_ml_; }
    test::PipeTransport& ServerLink() { return *server_ml_; }

  private:
    static inline int counter_ = 0;
    fs::path root_, pc_dir_, term_dir_;
    std::string pc_path_, term_path_;
    std::unique_ptr<test::PipeTransport> client_ml_, server_ml_;
    std::future<HXCOMM_RESULT> server_done_;
    CommServer* server_ = nullptr;
};

// The client-side steps of a connection.
inline HXCOMM_RESULT Connect(CommClient& c, uint16_t version, uint32_t timeout = 5) {
    ReqConnect req;
    req.SetVersion(version);
    return req.Request(c, timeout);
}

// HXCOMM_WOULDBLOCK means the request has no outcome yet, so it is fetched from the session; any
// other value is already the outcome.
inline HXCOMM_RESULT Finish(CommClient& c, HXCOMM_RESULT r) {
    return r == HXCOMM_WOULDBLOCK ? c.GetResult() : r;
}

inline HXCOMM_RESULT Put(CommClient& c, const std::string& local, const std::string& remote,
                         bool overwrite = true, bool create = true) {
    MacPutFile req;
    req.SetLocalPath(local.c_str());
    req.SetRemotePath(remote.c_str());
    req.SetOverwrite(overwrite);
    req.SetCreateFolder(create);
    return Finish(c, req.Request(c, 5));
}

inline HXCOMM_RESULT Get(CommClient& c, const std::string& remote, const std::string& local) {
    MacGetFile req;
    req.SetRemotePath(remote.c_str());
    req.SetLocalPath(local.c_str());
    return Finish(c, req.Request(c, 5));
}

inline HXCOMM_RESULT Bye(CommClient& c) {
    ReqDisconnect req;
    return req.Request(c, 5);
}

}  // namespace stack
