// What a hostile terminal can do to a session: a bad first packet ends that session only, and
// packets the session skips cannot stretch a wait past its time-out, on either side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/messages.h"
#include "support/pipe_transport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<unsigned char>;

constexpr uint32_t kTimeout = 2;
// Far above the time-out, far below the hostile peer's run.
constexpr auto kBound = 5s;

// A server's folder with one file a request could remove.
class ServerFolder {
  public:
    ServerFolder() {
        path_ = fs::temp_directory_path() / ("hxr-hostile-" + std::to_string(::getpid()));
        fs::create_directories(path_);
        std::ofstream(path_ / "keep.txt") << "kept";
    }
    ~ServerFolder() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }
    bool KeepSurvived() const { return fs::exists(path_ / "keep.txt"); }

  private:
    fs::path path_;
};

struct Pair {
    Pair() {
        auto [a, b] = test::PipeTransport::MakePair(2048);
        pc = std::move(a);
        terminal = std::move(b);
    }
    bool TerminalSends(const Bytes& p) {
        return terminal->Send(reinterpret_cast<const char*>(p.data()), static_cast<long>(p.size()),
                              1) == static_cast<long>(p.size());
    }
    std::unique_ptr<test::PipeTransport> pc, terminal;
};

Bytes PacketOf(CMessage& m) {
    Bytes out(static_cast<size_t>(m.GetSize()));
    out.resize(static_cast<size_t>(m.Serialize(out.data(), static_cast<long>(out.size()))));
    return out;
}

Bytes RemoveKeep() {
    ReqRemoveFile req;
    req.SetPath("keep.txt");
    return PacketOf(req);
}

Bytes AnswerFirst() {
    ResConnect res;
    return PacketOf(res);
}

struct FirstPacketCase {
    const char* name;
    Bytes packet;
};

class FirstPacket : public ::testing::TestWithParam<FirstPacketCase> {};

TEST_P(FirstPacket, EndsThatSessionOnlyAndRunsNothing) {
    ServerFolder folder;
    Pair link;
    CommServer server(link.pc.get(), nullptr);
    server.NotifyDefaultPath(folder.str().c_str(), folder.str().c_str());
    auto listen = std::async(std::launch::async, [&] { return server.Listen(kTimeout); });
    ASSERT_EQ(link.terminal->Connect(2), 0);
    ASSERT_TRUE(link.TerminalSends(GetParam().packet));
    // Not a result that ends listening (HXCOMM_OTHER did), and no answer went out.
    EXPECT_EQ(listen.get(), CommServer::kBadFirstPacket);
    EXPECT_TRUE(folder.KeepSurvived());
    char buf[64];
    EXPECT_EQ(link.terminal->Recv(buf, sizeof buf, 1), ML_LINKDOWN);
}

INSTANTIATE_TEST_SUITE_P(
    Packets, FirstPacket,
    ::testing::Values(
        // A connect request cut short after one byte of its packet size.
        FirstPacketCase{"CutConnect", {0x20, 0x00, 0x00, 0x01, 0xf3}},
        // Version 0x100, 2048 bytes, no time, a name of length -1 and nothing after it.
        FirstPacketCase{
            "NameLengthMinusOne",
            {0x20, 0x00, 0x00, 0x01, 0x00, 0x08, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
        FirstPacketCase{"RequestBeforeConnect", RemoveKeep()},
        FirstPacketCase{"AnswerInsteadOfRequest", AnswerFirst()}),
    [](const auto& p) { return std::string(p.param.name); });

// Sends a keep-alive every 100 ms (or an unknown type code) until stopped or `run` has passed.
class Chatter {
  public:
    Chatter(MiddleLayer& ml, uint16_t code) {
        thread_ = std::thread([this, &ml, code] {
            const unsigned char p[2] = {static_cast<unsigned char>(code),
                                        static_cast<unsigned char>(code >> 8)};
            const auto end = Clock::now() + 12s;
            while (!stop_ && Clock::now() < end &&
                   ml.Send(reinterpret_cast<const char*>(p), 2, 1) == 2) {
                std::this_thread::sleep_for(100ms);
            }
        });
    }
    ~Chatter() {
        stop_ = true;
        thread_.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class SkippedPackets : public ::testing::TestWithParam<uint16_t> {};

TEST_P(SkippedPackets, DoNotStretchTheServersWait) {
    Pair link;
    CommServer server(link.pc.get(), nullptr);
    auto listen = std::async(std::launch::async, [&] { return server.Listen(kTimeout); });
    ASSERT_EQ(link.terminal->Connect(2), 0);
    const auto start = Clock::now();
    Chatter chatter(*link.terminal, GetParam());
    EXPECT_EQ(listen.get(), HXCOMM_TIMEOUT);
    EXPECT_LT(Clock::now() - start, kBound);
}

TEST_P(SkippedPackets, DoNotStretchTheClientsWaitForAnAnswer) {
    Pair link;
    auto sniff = std::async(std::launch::async, [&] { return link.terminal->Sniff(2); });
    CommClient client(link.pc.get(), nullptr);
    ASSERT_EQ(client.Connect(2), HXCOMM_OK);
    ASSERT_EQ(sniff.get(), 0);
    client.NotifyConnected();
    char request[256];
    const auto start = Clock::now();
    std::unique_ptr<Chatter> chatter;
    auto asked = std::async(std::launch::async, [&] {
        ReqRemoveFile req;
        req.SetPath("a.txt");
        return req.Request(client, kTimeout);
    });
    // The terminal takes the request, then only chatters.
    ASSERT_GT(link.terminal->Recv(request, sizeof request, 2), 0);
    chatter = std::make_unique<Chatter>(*link.terminal, GetParam());
    EXPECT_EQ(asked.get(), HXCOMM_TIMEOUT);
    EXPECT_LT(Clock::now() - start, kBound);
}

INSTANTIATE_TEST_SUITE_P(Codes, SkippedPackets,
                         ::testing::Values(uint16_t{kTypeKeepAlive}, uint16_t{0xBEEF}),
                         [](const auto& p) {
                             return p.param == kTypeKeepAlive ? std::string("KeepAlives")
                                                              : std::string("UnknownCodes");
                         });

}  // namespace
