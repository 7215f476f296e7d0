#include "linkengine/transport/ml_memory.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace {

constexpr int kPollMs = 50;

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
    recv_capacity_ = 0;
}

bool ML_Memory::Attach(bool creator) {
    base_ = static_cast<MemoryLinkBlock*>(mapping_.data());
    if (creator) {
        recv_length_ = &base_->request_length;
        recv_data_ = base_->request;
        recv_capacity_ = kRequestLaneSize;
        send_length_ = &base_->reply_length;
        send_data_ = base_->reply;
        max_send_size_ = kReplyLaneSize;
    } else {
        recv_length_ = &base_->reply_length;
        recv_data_ = base_->reply;
        recv_capacity_ = kReplyLaneSize;
        send_length_ = &base_->request_length;
        send_data_ = base_->request;
        max_send_size_ = kRequestLaneSize;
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
    if (!mapping_.Create(name_, sizeof(MemoryLinkBlock), &existed)) {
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
        length = LoadLength(recv_length_);
        if (length != 0) break;
        SleepMs(kPollMs);
        if (NowMs() >= deadline) return 0;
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
    return n;
}

int ML_Memory::HasRecvData() {
    if (!IsConnect()) return 0;
    return LoadLength(recv_length_) > 0 ? 1 : 0;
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
