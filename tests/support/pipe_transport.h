// An in-process transport pair for session tests: two ends joined by packet queues, with a
// few faults a real link shows (the peer vanishing, a cut after some packets).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "linkengine/transport/middle_layer.h"

namespace test {

// Carries whole packets between two ends in memory. Both ends share one PipeChannel: Send copies a
// packet into the other end's queue, and Recv takes the oldest from its own. Connect and Sniff do
// the same thing, marking their end open and waiting for the other, so either side may come first.
// Send and Recv do not check the open flags, only closed, which stays set once the link has
// broken; a new link needs a new pair.
class PipeTransport;

// The mutex guards the queues and flags. Both ends wait on the one condition variable, hence
// notify_all throughout. Shared ownership lets either end be destroyed first.
struct PipeChannel {
    std::mutex mu;
    std::condition_variable cv;
    std::deque<std::vector<char>> queue[2];  // packets waiting for end 0 and for end 1
    bool open[2] = {false, false};
    bool closed = false;  // one end disconnected or vanished
};

class PipeTransport : public MiddleLayer {
  public:
    // Makes the two ends of one link.
    static std::pair<std::unique_ptr<PipeTransport>, std::unique_ptr<PipeTransport>> MakePair(
        uint16_t max_send = 2048, uint16_t baud_code = 15) {
        auto ch = std::make_shared<PipeChannel>();
        // The constructor is private, which rules out make_unique here.
        return {std::unique_ptr<PipeTransport>(new PipeTransport(ch, 0, max_send, baud_code)),
                std::unique_ptr<PipeTransport>(new PipeTransport(ch, 1, max_send, baud_code))};
    }

    // After this many more packets sent from this end, the link breaks (-1: never).
    void CutAfterPackets(int n) { cut_after_ = n; }
    // Breaks the link at once, as a pulled cable does.
    void Vanish() {
        // Packets already queued can still be received, since Recv looks at closed only once its
        // queue is empty.
        std::lock_guard lock(ch_->mu);
        ch_->closed = true;
        ch_->cv.notify_all();
    }
    int PacketsSent() const { return sent_; }

    void Finalizer() override {}
    void Reset() override {}
    long Connect(long timeout) override { return Open(timeout); }
    long Sniff(long timeout) override { return Open(timeout); }
    int IsConnect() override {
        std::lock_guard lock(ch_->mu);
        return ch_->open[end_] && !ch_->closed;
    }
    long Disconnect(long) override {
        Vanish();
        return 0;
    }
    long Recv(char* buf, long size, long timeout) override {
        std::unique_lock lock(ch_->mu);
        auto& q = ch_->queue[end_];
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
        while (q.empty()) {
            // The exchange uses up the cancel, so it ends one call only. A waiting packet goes
            // before both a cancel and a broken link.
            if (cancel_.exchange(false)) return ML_CANCELED;
            if (ch_->closed) return ML_LINKDOWN;
            // Cancel sets its flag without the mutex, so its wake-up can fall between the check
            // above and this wait; slices of at most 20 ms keep that from delaying it until the
            // deadline.
            if (ch_->cv.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                                std::chrono::milliseconds(20))) ==
                    std::cv_status::timeout &&
                std::chrono::steady_clock::now() >= deadline && q.empty())
                return ML_TIMEOUT;
        }
        std::vector<char> p = std::move(q.front());
        q.pop_front();
        // The packet has already left the queue, so one too large for the buffer is lost, not kept
        // for a second try.
        if (static_cast<long>(p.size()) > size) return ML_FAILURE;
        std::memcpy(buf, p.data(), p.size());
        return static_cast<long>(p.size());
    }
    long Send(const char* buf, long size, long) override {
        std::lock_guard lock(ch_->mu);
        if (cancel_.exchange(false)) return ML_CANCELED;
        if (ch_->closed) return ML_LINKDOWN;
        // With a setting of 2, two packets pass and the third Send breaks the link for both ends.
        // The initial -1 gets past both tests and never counts down.
        if (cut_after_ == 0) {
            ch_->closed = true;
            ch_->cv.notify_all();
            return ML_LINKDOWN;
        }
        if (cut_after_ > 0) --cut_after_;
        ch_->queue[1 - end_].emplace_back(buf, buf + size);
        ++sent_;
        ch_->cv.notify_all();
        return size;
    }
    int HasRecvData() override {
        std::lock_guard lock(ch_->mu);
        return !ch_->queue[end_].empty();
    }
    // Concerns this end alone. With no call waiting, the flag stays set for the next Send, Open or
    // Recv on an empty queue.
    void Cancel() override {
        cancel_ = true;
        ch_->cv.notify_all();
    }
    uint16_t GetMaxSendSize() override { return max_send_; }
    uint16_t GetExpectedBaudRate() override { return baud_code_; }
    long PreConnect(uint16_t*, _HTVersionInfo&, discovery_flg_t, uint32_t) override {
        return ML_TIMEOUT;
    }
    long PreConnect(uint16_t*, int, uint32_t) override { return ML_TIMEOUT; }
    long PreSniff() override { return ML_TIMEOUT; }

  private:
    PipeTransport(std::shared_ptr<PipeChannel> ch, int end, uint16_t max_send, uint16_t baud)
        : ch_(std::move(ch)), end_(end), max_send_(max_send), baud_code_(baud) {}

    long Open(long timeout) {
        std::unique_lock lock(ch_->mu);
        // The flag is set before the wait and stays set after a time-out, so the other end can
        // still open later without waiting.
        ch_->open[end_] = true;
        ch_->cv.notify_all();
        bool up = ch_->cv.wait_for(lock, std::chrono::seconds(timeout),
                                   [&] { return ch_->open[1 - end_] || cancel_.load(); });
        // A cancel wins even when the other end has opened in the meantime.
        if (cancel_.exchange(false)) return ML_CANCELED;
        return up ? 0 : ML_TIMEOUT;
    }

    std::shared_ptr<PipeChannel> ch_;
    int end_;
    uint16_t max_send_;
    uint16_t baud_code_;
    std::atomic<bool> cancel_{false};
    int cut_after_ = -1;
    int sent_ = 0;
};

}  // namespace test
