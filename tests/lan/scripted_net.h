// A scripted network beneath a LanLink, and the fake clock it runs on: the peer's bytes arrive,
// its close comes and test actions run at set times; calls are refused until a set time; every
// wait moves the clock on to its end or to the next scripted event, whichever is first. It
// records what the link did, so nothing here touches a socket or waits for real. One thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "linkengine/transport/lan_socket_port.h"

namespace lantest {

class ScriptedNet final : public LanSocketPort, public LanClock {
  public:
    static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

    // The script; times are milliseconds from now.
    // One read's worth of bytes from the peer.
    void Arrive(int64_t after, std::string bytes) {
        arrivals_.push_back({now_ + after, std::move(bytes)});
    }
    void CloseAt(int64_t after) { closed_at_ = now_ + after; }
    void At(int64_t after, std::function<void()> action) {
        actions_.emplace(now_ + after, std::move(action));
    }
    // Calls are refused before this time (kNever: always).
    void AnswerFrom(int64_t after) { answer_from_ = after == kNever ? kNever : now_ + after; }
    // A listener is called at this time.
    void CallerAt(int64_t after) { caller_at_ = now_ + after; }
    // How many more bytes the peer takes before writes find no room.
    void SetRoom(size_t bytes) { room_ = bytes; }

    // What happened.
    int64_t now() const { return now_; }
    const std::string& sent() const { return sent_; }
    // The link's calls, in order: "udp", "wake <port>", "connect <port>", "listen <port>",
    // "accept", "shutdown-send", "close", "close-linger <seconds>".
    const std::vector<std::string>& log() const { return log_; }
    std::vector<std::string> LogOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : log_)
            if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
        return out;
    }
    int reads() const { return reads_; }
    // Handles made and not closed yet.
    const std::set<int>& open() const { return open_; }

    // LanClock
    int64_t NowMs() override { return now_; }
    void SleepMs(int ms) override { Advance(ms); }

    // LanSocketPort
    int OpenStream() override { return Open(); }
    int OpenDatagram() override {
        log_.push_back("udp");
        return Open();
    }
    void SendDatagram(int, const LanEndpoint& to, std::span<const char> bytes) override {
        const bool zeros = std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
        log_.push_back("wake " + std::to_string(to.port) +
                       (bytes.size() == 8 && zeros ? "" : " (not 8 zero bytes)"));
    }
    Dial Connect(int s, const LanEndpoint& to, int) override {
        log_.push_back("connect " + std::to_string(to.port));
        if (now_ < answer_from_) return Dial::Refused;
        peer_ = s;
        return Dial::Connected;
    }
    int Listen(const LanEndpoint& at) override {
        log_.push_back("listen " + std::to_string(at.port));
        listener_ = Open();
        return listener_;
    }
    int Accept(int) override {
        if (now_ < caller_at_ || peer_ >= 0) return -1;
        log_.push_back("accept");
        peer_ = Open();
        return peer_;
    }
    void Prepare(int) override {}

    Ready WaitReadable(int s, int ms) override {
        if (!Readable(s)) Advance(ms);
        return Readable(s) ? Ready::Yes : Ready::No;
    }
    Ready WaitWritable(int s, int ms) override {
        if (!Writable(s)) Advance(ms);
        return Writable(s) ? Ready::Yes : Ready::No;
    }
    long Read(int s, std::span<char> into) override {
        ++reads_;
        if (s != peer_) return kEnded;
        if (Arrived()) {
            std::string& next = arrivals_.front().bytes;
            const size_t n = std::min(into.size(), next.size());
            std::memcpy(into.data(), next.data(), n);
            next.erase(0, n);
            if (next.empty()) arrivals_.pop_front();
            return static_cast<long>(n);
        }
        return PeerClosed() ? kEnded : kNothing;
    }
    long Peek(int s) override {
        if (s == peer_ && Arrived()) return 1;
        return s != peer_ || PeerClosed() ? kEnded : kNothing;
    }
    long Write(int s, std::span<const char> bytes) override {
        if (s != peer_ || PeerClosed()) return kFailed;
        if (room_ == 0) return kBusy;
        const size_t n = std::min(room_, bytes.size());
        sent_.append(bytes.data(), n);
        room_ -= n;
        return static_cast<long>(n);
    }
    void ShutdownSend(int) override { log_.push_back("shutdown-send"); }
    void Close(int s) override { Closed(s, "close"); }
    void ShutdownAndClose(int s) override { Closed(s, "close"); }
    void CloseLingering(int s, int seconds) override {
        Closed(s, "close-linger " + std::to_string(seconds));
    }

  private:
    struct Arrival {
        int64_t at;
        std::string bytes;
    };

    int Open() {
        open_.insert(next_);
        return next_++;
    }
    void Closed(int s, const std::string& what) {
        log_.push_back(what);
        open_.erase(s);
        if (s == peer_) peer_ = -1;
    }
    bool Arrived() const { return !arrivals_.empty() && arrivals_.front().at <= now_; }
    bool PeerClosed() const { return now_ >= closed_at_ && !Arrived(); }
    bool Readable(int s) const {
        if (s == listener_) return now_ >= caller_at_ && peer_ < 0;
        return s == peer_ && (Arrived() || now_ >= closed_at_);
    }
    bool Writable(int s) const { return s == peer_ && (room_ > 0 || now_ >= closed_at_); }

    // Moves the clock on by ms, stopping early at the next scripted event; runs the actions due.
    void Advance(int ms) {
        const int64_t end = now_ + std::max(ms, 0);
        int64_t next = end;
        if (!arrivals_.empty() && arrivals_.front().at > now_)
            next = std::min(next, arrivals_.front().at);
        for (const int64_t t : {closed_at_, caller_at_, answer_from_})
            if (t > now_) next = std::min(next, t);
        if (!actions_.empty() && actions_.begin()->first > now_)
            next = std::min(next, actions_.begin()->first);
        now_ = next;
        while (!actions_.empty() && actions_.begin()->first <= now_) {
            auto action = std::move(actions_.begin()->second);
            actions_.erase(actions_.begin());
            action();
        }
    }

    int64_t now_ = 1'000'000;
    std::deque<Arrival> arrivals_;
    std::multimap<int64_t, std::function<void()>> actions_;
    int64_t closed_at_ = kNever;
    int64_t answer_from_ = 0;
    int64_t caller_at_ = kNever;
    size_t room_ = std::numeric_limits<size_t>::max();
    std::string sent_;
    std::vector<std::string> log_;
    std::set<int> open_;
    int next_ = 3;
    int peer_ = -1;
    int listener_ = -1;
    int reads_ = 0;
};

}  // namespace lantest
