#include "linkengine/transport/phyctrl.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Baud code whose frames end in four check bytes instead of two.
constexpr int kLongCheckBaudCode = 8;

}  // namespace

phyctrl::phyctrl() = default;

phyctrl& phyctrl::Instance() {
    // Large (three frame buffers): allocated once, never destroyed, so the block outlives
    // anything that may still close the link at exit.
    static phyctrl* const block = new phyctrl();
    return *block;
}

int phyctrl::Open(PhyPort& port, FrameHandler handler, int baud_code) {
    open_ = receiving_ = sending_ = false;
    receiver_.Clear();
    held_len_ = 0;
    signature_ = kSignature;
    port_ = &port;
    handler_ = std::move(handler);
    open_ = true;
    baud_code_ = -1;
    SetBaudCode(baud_code);
    extra_flags_ = kExtraFlagsOpen;
    return 0;
}

void phyctrl::Close() {
    if (!Valid()) return;
    open_ = false;
    if (port_ != nullptr) port_->Close();
}

void phyctrl::SetBaudCode(int baud_code) {
    if (!Valid()) return;
    baud_code_ = baud_code;
    if (port_ != nullptr) port_->SetSpeed(baud_code);
}

int phyctrl::Send(std::span<const uint8_t> link_frame) {
    if (!Valid() || !open_ || port_ == nullptr) {
        // A frame half received when the link went away can never be finished.
        if (receiver_.InFrame()) receiver_.Clear();
        return -1;
    }
    if (link_frame.empty() || link_frame.size() > frame::kMaxFrameBytes) return -1;
    sending_ = true;
    frame::EncodeFrame(*port_, link_frame, extra_flags_);
    const bool written = port_->Flush();
    sending_ = false;
    return written ? 0 : -1;
}

void phyctrl::Absorb(std::span<const uint8_t> bytes) {
    const frame::FrameReceiver::FeedResult r = receiver_.Feed(bytes);
    if (r.end_of_read) return;  // the rest of this read is dropped
    const std::span<const uint8_t> rest = bytes.subspan(r.consumed);
    // The receiver only stops early when its buffer is full; keep what it could not take.
    if (!rest.empty()) {
        std::copy(rest.begin(), rest.end(), held_.begin());
        held_len_ = rest.size();
    }
}

int phyctrl::ReceiveTurn() {
    if (!Valid() || !open_ || port_ == nullptr) return -1;
    receiving_ = true;
    receiver_.BeginTurn();
    if (held_len_ > 0) {
        std::array<uint8_t, kReadBlock> input;
        const size_t n = held_len_;
        std::copy_n(held_.begin(), n, input.begin());
        held_len_ = 0;
        Absorb(std::span<const uint8_t>(input.data(), n));
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kTurnMs);
    std::array<uint8_t, kReadBlock> input;
    while (receiver_.pending() == 0 && held_len_ == 0) {
        const int poll = port_->InputPoll();
        if (poll == -1) break;
        bool got = false;
        if (poll == 0) {
            const long n = port_->Read(input.data(), input.size());
            if (n > 0) {
                Absorb(std::span<const uint8_t>(input.data(), static_cast<size_t>(n)));
                got = true;
            }
        }
        if (Clock::now() >= end) break;
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    receiving_ = false;
    return Dispatch();
}

int phyctrl::Dispatch() {
    const size_t check = baud_code_ == kLongCheckBaudCode ? 4 : frame::kCheckBytes;
    int handed = 0;
    for (int index = receiver_.TakeNext(); index != 0; index = receiver_.TakeNext()) {
        const frame::FrameEntry* entry = receiver_.Entry(index);
        if (entry == nullptr || !entry->in_use) continue;
        const long length = entry->length > check ? static_cast<long>(entry->length - check) : 0;
        if (handler_) handler_(index, entry->error, length, entry->data);
        receiver_.Release(index);
        ++handed;
    }
    return handed;
}

void phyctrl::Release(int index) {
    receiver_.Release(index);
}
