// The link between a proxy and its agent process: two one-way lanes in a small named block. The
// side that creates the block (Sniff, the agent) reads requests from the request lane and writes
// into the reply lane; the side that opens it (Connect, the proxy) does the opposite. A lane is a
// plain byte queue without framing. The named mutex "<name>_mutex" guards the block; Send and
// Recv do not take it, their callers do (Lock/Unlock), and a caller never waits in Recv while
// holding it if the other side needs it to write.
//
// Behind the lanes the block reserves wake-up words: each side that changes a lane's length
// counts it in the lane's word and wakes whoever sleeps on it, so a waiting side sleeps until the
// other writes. A peer that never does (an older program, a block without the words) costs the
// waiter its 50 ms checks, which stay as the bound of every sleep.
#pragma once

#include <cstddef>
#include <cstdint>

#include "linkengine/transport/middle_layer.h"
#include "platform/ipc_named_mutex.h"
#include "platform/ipc_shared_block.h"

#pragma pack(push, 1)
// The inter-process layout of the link block; both executables must agree byte for byte.
struct MemoryLinkBlock {
    int32_t request_length;  // bytes waiting in the request lane
    char request[4096];      // written by the Connect side, read by the Sniff side
    int32_t reply_length;    // bytes waiting in the reply lane
    char reply[1024];        // written by the Sniff side, read by the Connect side
};
#pragma pack(pop)
static_assert(offsetof(MemoryLinkBlock, request_length) == 0);
static_assert(offsetof(MemoryLinkBlock, request) == 4);
static_assert(offsetof(MemoryLinkBlock, reply_length) == 4100);
static_assert(offsetof(MemoryLinkBlock, reply) == 4104);
static_assert(sizeof(MemoryLinkBlock) == 5128);

// The wake-up words directly behind the lanes (the block is made this much larger).
struct MemoryLinkWake {
    uint32_t request_changes;  // counts every change of request_length
    uint32_t reply_changes;    // counts every change of reply_length
    uint32_t agent_window;     // changes once the creating agent's window exists
    uint32_t reserved;
};
static_assert(sizeof(MemoryLinkWake) == 16);

class ML_Memory : public MiddleLayer {
  public:
    static constexpr uint16_t kRequestLaneSize = 4096;
    static constexpr uint16_t kReplyLaneSize = 1024;
    // Longest block name taken from the constructor's argument.
    static constexpr size_t kMaxName = 63;

    // name: the block's name; longer names are cut to 63 characters.
    explicit ML_Memory(const char* name);
    ~ML_Memory() override;

    const char* Name() const { return name_; }

    /* 1 */ void Finalizer() override;
    /* 2 */ void Reset() override;
    // Opens the block a Sniff side created: 0, or ML_NOTFOUND (no such block, or no mutex).
    /* 3 */ long Connect(long timeout) override;
    // Creates the block: 0, ML_FAILURE (cannot be made), ML_INUSE (a live process serves the
    // name) or ML_NOTFOUND (no mutex).
    /* 4 */ long Sniff(long timeout) override;
    /* 5 */ int IsConnect() override;
    /* 6 */ long Disconnect(long timeout) override;
    // Waits until the receive lane holds bytes (woken by the writer, looking at least every
    // 50 ms), then takes at most size of them. 0 when the deadline passed; ML_FAILURE when the
    // lane's length is out of range (the lane is emptied).
    /* 7 */ long Recv(char* buf, long size, long timeout) override;
    // Appends what fits into the send lane, never waits; the count taken.
    /* 8 */ long Send(const char* buf, long size, long timeout) override;
    /* 9 */ int HasRecvData() override;
    /* 10 */ void Cancel() override {}
    /* 11 */ uint16_t GetMaxSendSize() override { return max_send_size_; }
    /* 12 */ const char* GetInternalError() override { return nullptr; }
    /* 13 */ void ClearInternalError() override {}
    /* 14 */ uint16_t GetExpectedBaudRate() override { return 15; }
    /* 15 */ long PreConnect(uint16_t*, _HTVersionInfo&, discovery_flg_t, uint32_t) override {
        return ML_TIMEOUT;
    }
    /* 16 */ long PreConnect(uint16_t*, int, uint32_t) override { return ML_TIMEOUT; }
    /* 17 */ long PreSniff() override { return ML_TIMEOUT; }
    /* 18 */ void Rotate() override {}
    /* 19 */ void ForceClose(int) override {}
    /* 20 */ void StartLanSv(uint32_t) override {}
    /* 21 */ long WaitLanSv(long) override { return 0; }

    // Bytes this side sent that the other side has not taken yet (0 while not connected).
    bool HasUnreadSend();
    // Waits without the mutex until the receive lane holds bytes, at most ms, or until
    // WakeOwnWait; whether the lane holds bytes.
    bool WaitRecv(long ms);
    // Ends a WaitRecv or Recv of this side early (another thread of it wants the waiter to look
    // at something else).
    void WakeOwnWait();
    // Creator: tells a proxy waiting in WaitAgentWindow that the window is there.
    void AnnounceWindow();
    // Waits at most ms for the agent that creates the block of that name to announce its
    // window (all of ms when there is no such block yet, or it has no wake-up words).
    static void WaitAgentWindow(const char* name, long ms);
    // Waits without limit for the block's mutex (recursive within a thread). Callers hold it
    // with MemoryLinkLock, which gives it back on every path.
    void Lock();
    void Unlock();

  private:
    // Maps the lanes, empties both and opens the mutex; false (block closed) without a mutex.
    bool Attach(bool creator);
    // Sleeps until the word moves on from `seen`, at most ms (all of ms without a word).
    static void Sleep(uint32_t* word, uint32_t seen, long ms);

    uint16_t max_send_size_ = kRequestLaneSize;
    plat::ipc::SharedBlock mapping_;  // not open: not connected
    plat::ipc::NamedMutex mutex_;     // not open: no mutex
    char name_[64] = {};
    MemoryLinkBlock* base_ = nullptr;
    int32_t* recv_length_ = nullptr;
    int32_t* send_length_ = nullptr;
    char* recv_data_ = nullptr;
    char* send_data_ = nullptr;
    uint32_t* recv_changes_ = nullptr;  // null: the block has no wake-up words
    uint32_t* send_changes_ = nullptr;
    uint32_t* window_word_ = nullptr;
    uint16_t recv_capacity_ = 0;  // size of the receive lane's data area
};

// Holds the link block's mutex from construction to the end of the scope.
class MemoryLinkLock {
  public:
    explicit MemoryLinkLock(ML_Memory& link) : link_(link) { link_.Lock(); }
    ~MemoryLinkLock() { link_.Unlock(); }
    MemoryLinkLock(const MemoryLinkLock&) = delete;
    MemoryLinkLock& operator=(const MemoryLinkLock&) = delete;

  private:
    ML_Memory& link_;
};
