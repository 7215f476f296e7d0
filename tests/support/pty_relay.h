// Two pseudo-terminals joined by a relay thread: what one side writes to its slave is read from
// that pty's master and written to the other pty's master. On the way, whole frames (the bytes up
// to and including an end flag 0xC1) can be dropped, duplicated or delayed, and single bytes in a
// frame dropped, corrupted or doubled, on a schedule fixed by frame number or by a seed. The
// relay can also pace each direction like a serial line of a given byte rate.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace sio_test {

using Clock = std::chrono::steady_clock;

// A pty whose slave is set raw and kept open by the test, so the line discipline never echoes
// or edits bytes, and the master never sees a hang-up while the link's port is closed.
class RawPty {
  public:
    RawPty() {
        // Close-on-exec: programs the test starts must not hold either end.
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || ::fcntl(master_, F_SETFD, FD_CLOEXEC) != 0) return;
        if (grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        char name[128];
        if (ptsname_r(master_, name, sizeof name) != 0) return;
        slave_ = name;
        hold_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios tio{};
        if (hold_ < 0 || tcgetattr(hold_, &tio) != 0) return;
        cfmakeraw(&tio);
        ok_ = tcsetattr(hold_, TCSANOW, &tio) == 0;
    }
    ~RawPty() {
        if (hold_ >= 0) ::close(hold_);
        if (master_ >= 0) ::close(master_);
    }
    RawPty(const RawPty&) = delete;
    RawPty& operator=(const RawPty&) = delete;

    bool ok() const { return ok_; }
    int master() const { return master_; }
    const std::string& slave() const { return slave_; }
    // The kernel's name of the slave tty ("7" for /dev/pts/7).
    std::string tty_name() const { return slave_.substr(slave_.rfind('/') + 1); }

  private:
    int master_ = -1;
    int hold_ = -1;
    std::string slave_;
    bool ok_ = false;
};

enum class Fault : uint8_t {
    kNone,
    kDropFrame,
    kDuplicateFrame,
    kDelayFrame,
    kDropByte,
    kCorruptByte,
    kDoubleByte,
};

// Faults of one direction, by frame number (0 = the first frame of that direction).
struct FaultPlan {
    std::map<int, Fault> by_frame;
    int delay_ms = 150;
    double byte_corruption = 0.0;   // chance for each byte to be flipped, besides by_frame
    double frame_corruption = 0.0;  // chance for each frame to have one byte flipped, besides
    uint32_t seed = 1;

    // `count` faults of the given kinds on distinct frames in [first, last).
    static FaultPlan Seeded(uint32_t seed, int first, int last, int count,
                            const std::vector<Fault>& kinds) {
        FaultPlan plan;
        plan.seed = seed;
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> frame(first, last - 1);
        std::uniform_int_distribution<size_t> kind(0, kinds.size() - 1);
        while (static_cast<int>(plan.by_frame.size()) < count) {
            plan.by_frame.emplace(frame(rng), kinds[kind(rng)]);
        }
        return plan;
    }
};

class PtyRelay {
  public:
    // Direction 0 carries a's output to b, direction 1 b's output to a.
    PtyRelay(const RawPty& a, const RawPty& b) : fd_{a.master(), b.master()} {}
    ~PtyRelay() { Stop(); }
    PtyRelay(const PtyRelay&) = delete;
    PtyRelay& operator=(const PtyRelay&) = delete;

    void SetPlan(int direction, FaultPlan plan) {
        std::lock_guard<std::mutex> hold(mu_);
        dir_[direction].plan = std::move(plan);
        dir_[direction].rng.seed(dir_[direction].plan.seed);
    }
    // Each direction carries at most this many bytes a second (0: as fast as the ptys take them).
    // A byte leaves once the line has had time to carry it after the one before.
    void SetPace(int bytes_per_second) {
        std::lock_guard<std::mutex> hold(mu_);
        pace_ = bytes_per_second;
    }
    // While cut, every frame of both directions is lost (a pulled cable).
    void SetCut(bool cut) { cut_ = cut; }
    void Start() {
        stop_ = false;
        thread_ = std::thread([this] { Run(); });
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int frames(int direction) const { return dir_[direction].frames.load(); }
    int faults(int direction) const { return dir_[direction].faults.load(); }
    // Bytes written on towards the other side.
    long long bytes(int direction) const { return dir_[direction].bytes.load(); }

  private:
    struct Pending {
        Clock::time_point due;
        std::vector<uint8_t> bytes;
    };
    struct Direction {
        FaultPlan plan;
        std::mt19937 rng{1};
        std::vector<uint8_t> partial;  // bytes of a frame whose end flag has not come yet
        std::deque<Pending> out;
        Clock::time_point last_due{};
        Clock::time_point line_free{};  // paced: when the line has carried every byte so far
        std::atomic<int> frames{0};
        std::atomic<int> faults{0};
        std::atomic<long long> bytes{0};
    };

    void Run() {
        while (!stop_) {
            pollfd p[2] = {{fd_[0], POLLIN, 0}, {fd_[1], POLLIN, 0}};
            ::poll(p, 2, 2);
            std::lock_guard<std::mutex> hold(mu_);
            for (int d = 0; d < 2; ++d) {
                if (p[d].revents & POLLIN) Take(d);
                Deliver(d);
            }
        }
    }

    void Take(int d) {
        uint8_t buf[4096];
        const ssize_t n = ::read(fd_[d], buf, sizeof buf);
        if (n <= 0) return;
        Direction& dir = dir_[d];
        for (ssize_t i = 0; i < n; ++i) {
            dir.partial.push_back(buf[i]);
            if (buf[i] == 0xC1) {
                Forward(dir, std::move(dir.partial));
                dir.partial.clear();
            }
        }
    }

    void Forward(Direction& dir, std::vector<uint8_t> frame) {
        const int index = dir.frames++;
        if (cut_) return;
        const auto it = dir.plan.by_frame.find(index);
        Fault fault = it == dir.plan.by_frame.end() ? Fault::kNone : it->second;
        if (fault == Fault::kNone && dir.plan.frame_corruption > 0 &&
            std::bernoulli_distribution(dir.plan.frame_corruption)(dir.rng)) {
            fault = Fault::kCorruptByte;
        }
        if (fault != Fault::kNone) ++dir.faults;
        // A byte between the start and the end flag.
        size_t first = 0;
        while (first < frame.size() && frame[first] != 0xC0) ++first;
        ++first;
        const size_t last = frame.size() >= 2 ? frame.size() - 2 : 0;
        std::uniform_int_distribution<size_t> pick(std::min(first, last), last);
        const size_t at = pick(dir.rng);
        int copies = 1;
        int delay = 0;
        switch (fault) {
            case Fault::kNone:
                break;
            case Fault::kDropFrame:
                return;
            case Fault::kDuplicateFrame:
                copies = 2;
                break;
            case Fault::kDelayFrame:
                delay = dir.plan.delay_ms;
                break;
            case Fault::kDropByte:
                frame.erase(frame.begin() + static_cast<long>(at));
                break;
            case Fault::kCorruptByte:
                frame[at] ^= 0x5A;
                break;
            case Fault::kDoubleByte:
                frame.insert(frame.begin() + static_cast<long>(at), frame[at]);
                break;
        }
        if (dir.plan.byte_corruption > 0) {
            std::bernoulli_distribution hit(dir.plan.byte_corruption);
            for (uint8_t& b : frame) {
                if (hit(dir.rng)) {
                    b ^= static_cast<uint8_t>(1u << (dir.rng() % 8));
                    ++dir.faults;
                }
            }
        }
        // Frames keep their order: a delayed frame holds back the ones behind it.
        Clock::time_point due = Clock::now() + std::chrono::milliseconds(delay);
        if (due < dir.last_due) due = dir.last_due;
        dir.last_due = due;
        for (int c = 0; c < copies; ++c) dir.out.push_back({due, frame});
    }

    void Deliver(int d) {
        Direction& dir = dir_[d];
        const int to = fd_[1 - d];
        const Clock::time_point now = Clock::now();
        while (!dir.out.empty() && dir.out.front().due <= now) {
            std::vector<uint8_t>& bytes = dir.out.front().bytes;
            size_t n = bytes.size();
            std::chrono::nanoseconds per_byte{0};
            if (pace_ > 0) {
                per_byte = std::chrono::nanoseconds(1'000'000'000LL / pace_);
                // An idle line starts with the frame; a busy one goes on from its last byte.
                if (dir.line_free < dir.out.front().due) dir.line_free = dir.out.front().due;
                if (now < dir.line_free + per_byte) return;
                n = std::min(n, static_cast<size_t>((now - dir.line_free) / per_byte));
            }
            const ssize_t w = ::write(to, bytes.data(), n);
            if (w <= 0) return;  // the other side's input is full: try again later
            dir.bytes += w;
            dir.line_free += per_byte * w;
            bytes.erase(bytes.begin(), bytes.begin() + w);
            if (!bytes.empty()) return;
            dir.out.pop_front();
        }
    }

    int fd_[2];
    int pace_ = 0;
    Direction dir_[2];
    std::mutex mu_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cut_{false};
    std::thread thread_;
};

}  // namespace sio_test
