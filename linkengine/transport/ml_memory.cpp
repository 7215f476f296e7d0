#include "linkengine/transport/ml_memory.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "platform/ipc_futex.h"

namespace {

constexpr int kPollMs = 50;
constexpr size_t kBlockSize = sizeof(MemoryLinkBlock) + sizeof(MemoryLinkWake);

MemoryLinkWake* WakeWords(const plat::ipc::SharedBlock& block) {
    if (!block.IsOpen() || block.size() < kBlockSize) return nullptr;
    return reinterpret_cast<MemoryLinkWake*>(static_cast<char*>(block.data()) +
                                             sizeof(MemoryLinkBlock));
}

uint32_t Seen(uint32_t* word) {
    return word ? plat::ipc::FutexLoad(word) : 0;
}

void Changed(uint32_t* word) {
    if (word) plat::ipc::FutexBumpAndWake(word);
}

long NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

void SleepMs(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

// The lane lengths are read while the other process may write them (Recv polls without the
// mutex), so every access is atomic.
int32_t LoadLength(int32_t* field) {
    return std::atomic_ref<int32_t>(*field).load(std::memory_order_acquire);
}

void StoreLength(int32_t* field, int32_t value) {
    std::atomic_ref<int32_t>(*field).store(value, std::memory_order_release);
}

}  // namespace

ML_Memory::ML_Memory(const char* name) {
    if (name != nullptr) {
        size_t n = strnlen(name, kMaxName);
        std::memcpy(name_, name, n);
        name_[n] = '\0';
    }
    max_send_size_ = kRequestLaneSize;
    Reset();
}

ML_Memory::~ML_Memory() {
    Disconnect(1);
}

void ML_Memory::Finalizer() {
    Disconnect(1);
}

void ML_Memory::Reset() {
    // Not connected: nothing is mapped and no view address is kept.
    base_ = nullptr;
    recv_length_ = nullptr;
    send_length_ = nullptr;
    recv_data_ = nullptr;
    send_data_ = nullptr;
    recv_changes_ = nullptr;
    send_changes_ = nullptr;
    window_word_ = nullptr;
    recv_capacity_ = 0;
}

void ML_Memory::Sleep(uint32_t* word, uint32_t seen, long ms) {
    if (ms <= 0) return;
    if (word) {
        plat::ipc::FutexWait(word, seen, static_cast<int>(ms));
    } else {
        SleepMs(static_cast<int>(ms));
    }
}

bool ML_Memory::Attach(bool creator) {
    base_ = static_cast<MemoryLinkBlock*>(mapping_.data());
    MemoryLinkWake* wake = WakeWords(mapping_);
    if (wake) window_word_ = &wake->agent_window;
    if (creator) {
        recv_length_ = &base_->request_length;
        recv_data_ = base_->request;
        recv_capacity_ = kRequestLaneSize;
        send_length_ = &base_->reply_length;
        send_data_ = base_->reply;
        max_send_size_ = kReplyLaneSize;
        if (wake) {
            recv_changes_ = &wake->request_changes;
            send_changes_ = &wake->reply_changes;
        }
    } else {
        recv_length_ = &base_->reply_length;
        recv_data_ = base_->reply;
        recv_capacity_ = kReplyLaneSize;
        send_length_ = &base_->request_length;
        send_data_ = base_->request;
        max_send_size_ = kRequestLaneSize;
        if (wake) {
            recv_changes_ = &wake->reply_changes;
            send_changes_ = &wake->request_changes;
        }
    }
    // Whatever was queued before this side joined is discarded.
    StoreLength(recv_length_, 0);
    StoreLength(send_length_, 0);
    if (!mutex_.CreateOrOpen(std::string(name_) + "_mutex")) {
        mapping_.Close();
        Reset();
        return false;
    }
    return true;
}

long ML_Memory::Sniff(long) {
    if (IsConnect()) return ML_INUSE;
    bool existed = false;
    if (!mapping_.Create(name_, kBlockSize, &existed)) {
        Reset();
        return existed ? ML_INUSE : ML_FAILURE;
    }
    return Attach(true) ? 0 : ML_NOTFOUND;
}

long ML_Memory::Connect(long) {
    if (IsConnect()) return ML_INUSE;
    if (!mapping_.Open(name_) || mapping_.size() < sizeof(MemoryLinkBlock)) {
        mapping_.Close();
        Reset();
        return ML_NOTFOUND;
    }
    return Attach(false) ? 0 : ML_NOTFOUND;
}

int ML_Memory::IsConnect() {
    return mapping_.IsOpen() ? 1 : 0;
}

long ML_Memory::Disconnect(long) {
    if (!IsConnect()) return ML_NOTCONNECT;
    bool creator = mapping_.IsCreator();
    mapping_.Close();
    mutex_.Close();
    // The creator's name goes with its block, so the next agent of this name starts afresh.
    if (creator) plat::ipc::NamedMutex::Remove(std::string(name_) + "_mutex");
    Reset();
    max_send_size_ = kRequestLaneSize;
    return 0;
}

long ML_Memory::Recv(char* buf, long size, long timeout) {
    if (!IsConnect()) return ML_NOTCONNECT;
    long deadline = NowMs() + std::max(timeout, 0L) * 1000L;
    int32_t length;
    for (;;) {
        // The word first: a change after this look ends the sleep below at once.
        const uint32_t seen = Seen(recv_changes_);
        length = LoadLength(recv_length_);
        if (length != 0) break;
        const long left = deadline - NowMs();
        // Even a receive without time looks once more after one step, as it always has.
        Sleep(recv_changes_, seen, left > 0 ? std::min<long>(kPollMs, left) : kPollMs);
        if (NowMs() >= deadline && LoadLength(recv_length_) == 0) return 0;
    }
    if (length < 0 || length > recv_capacity_) {
        // The other side wrote a length the lane cannot hold: drop the lane rather than read
        // beyond it.
        StoreLength(recv_length_, 0);
        return ML_FAILURE;
    }
    long n = std::min<long>(std::max(size, 0L), length);
    if (n > 0 && buf != nullptr) {
        std::memcpy(buf, recv_data_, static_cast<size_t>(n));
        std::memmove(recv_data_, recv_data_ + n, static_cast<size_t>(length - n));
    } else {
        n = 0;
    }
    StoreLength(recv_length_, static_cast<int32_t>(length - n));
    Changed(recv_changes_);  // room in the lane for a writer that waits for it
    return n;
}

long ML_Memory::Send(const char* buf, long size, long) {
    if (!IsConnect()) return ML_NOTCONNECT;
    int32_t length = LoadLength(send_length_);
    if (length < 0 || length > max_send_size_) return 0;
    long room = max_send_size_ - length;
    long n = std::min(std::max(size, 0L), room);
    if (n <= 0 || buf == nullptr) return 0;
    std::memcpy(send_data_ + length, buf, static_cast<size_t>(n));
    StoreLength(send_length_, static_cast<int32_t>(length + n));
    Changed(send_changes_);
    return n;
}

int ML_Memory::HasRecvData() {
    if (!IsConnect()) return 0;
    return LoadLength(recv_length_) > 0 ? 1 : 0;
}

bool ML_Memory::WaitRecv(long ms) {
    if (!IsConnect()) return false;
    const long deadline = NowMs() + std::max(ms, 0L);
    const uint32_t seen = Seen(recv_changes_);
    for (;;) {
        if (LoadLength(recv_length_) != 0) return true;
        // Any other change of the word (a wake-up of this side's own) ends the wait too.
        if (recv_changes_ && plat::ipc::FutexLoad(recv_changes_) != seen) return false;
        const long left = deadline - NowMs();
        if (left <= 0) return false;
        // Never longer than a step: a writer that does not wake this side is still seen.
        Sleep(recv_changes_, seen, std::min<long>(left, kPollMs));
    }
}

void ML_Memory::WakeOwnWait() {
    Changed(recv_changes_);
}

void ML_Memory::AnnounceWindow() {
    Changed(window_word_);
}

void ML_Memory::WaitAgentWindow(const char* name, long ms) {
    plat::ipc::SharedBlock view;
    MemoryLinkWake* wake = view.Open(name ? name : "") ? WakeWords(view) : nullptr;
    if (!wake) {
        SleepMs(static_cast<int>(ms));
        return;
    }
    // The caller looks for the window itself; a window made before this look is found there.
    Sleep(&wake->agent_window, plat::ipc::FutexLoad(&wake->agent_window), ms);
}

bool ML_Memory::HasUnreadSend() {
    return IsConnect() && LoadLength(send_length_) > 0;
}

void ML_Memory::Lock() {
    mutex_.Lock();
}

void ML_Memory::Unlock() {
    mutex_.Unlock();
}
