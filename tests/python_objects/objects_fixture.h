// What the object tests share: a folder per test with send, receive and terminal folders, a
// client set up for a terminal on a loopback port, and a recorder that pumps this thread's
// events until the one a test waits for has run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/agent_harness.h"
#include "hxrcomm_objects.h"

namespace objtest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every event run on this thread, in order.
class Recorder {
  public:
    // Pumps until an event `name` of `source` not returned before has run (its copy), or
    // `limit` passes (nothing).
    std::optional<hxrcomm::Event> WaitFor(uint64_t source, std::string_view name,
                                          std::chrono::milliseconds limit = 30s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            for (size_t i = 0; i < seen_.size(); ++i) {
                if (!taken_[i] && seen_[i].source == source && seen_[i].name == name) {
                    taken_[i] = true;
                    return seen_[i];
                }
            }
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            hxrcomm::events::Pump(50, Keep());
        }
    }

    // Runs what is queued now.
    hxrcomm::PumpResult PumpNow() { return hxrcomm::events::Pump(0, Keep()); }

    size_t Count(std::string_view name) const {
        size_t n = 0;
        for (const auto& e : seen_) n += e.name == name;
        return n;
    }
    const std::vector<hxrcomm::Event>& seen() const { return seen_; }

  private:
    hxrcomm::EventHandler Keep() {
        return [this](const hxrcomm::Event& e) {
            seen_.push_back(e);
            taken_.push_back(false);
            return true;
        };
    }

    std::vector<hxrcomm::Event> seen_;
    std::vector<bool> taken_;
};

inline int64_t Int(const hxrcomm::EventArg& a) {
    return std::get<int64_t>(a);
}
inline uint64_t Size(const hxrcomm::EventArg& a) {
    return std::get<uint64_t>(a);
}
inline const std::string& Text(const hxrcomm::EventArg& a) {
    return std::get<std::string>(a);
}

// The first argument of an event that ended a request (its result or count).
inline int64_t Result(const std::optional<hxrcomm::Event>& e) {
    return e && !e->args.empty() ? Int(e->args[0]) : -1000;
}

class ObjectsTest : public ::testing::Test {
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

    // Transport kind, address, port, folders and a short time-out for a loopback terminal.
    void Aim(hxrcomm::Object& o, int64_t kind, int port) {
        ASSERT_TRUE(o.SetCradleType(kind).ok());
        ASSERT_TRUE(o.SetIPAddress("127.0.0.1").ok());
        ASSERT_TRUE(o.SetPortNo(port).ok());
        ASSERT_TRUE(o.SetSendFolder(send_.string() + "/").ok());
        ASSERT_TRUE(o.SetRecvFolder(recv_.string() + "/").ok());
        ASSERT_TRUE(o.SetTimeOut(10).ok());
        ASSERT_TRUE(o.SetTimeSet(false).ok());
    }

    agenttest::TempDir dir_;
    fs::path root_, send_, recv_;
    Recorder events_;
};

}  // namespace objtest
