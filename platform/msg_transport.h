// One seqpacket connection between this process and a window of another process: outgoing ones
// carry this process's posts, sends and look-ups to the window; incoming ones (accepted on an own
// window's socket) carry the other side's. A connection closes when either process ends or the
// window is destroyed, which is how a waiting sender learns at once that no answer will come.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/msg_api.h"
#include "platform/msg_queue.h"

namespace plat::msg::detail {

class Conn {
  public:
    // Packets waiting for the socket before posts start to fail.
    static constexpr size_t kMaxQueued = Queue::kMaxPosted;

    // wake_fd is signalled when packets wait for the socket to drain.
    Conn(int fd, bool outgoing, HWND window, pid_t peer_pid, int wake_fd);
    ~Conn();
    Conn(const Conn&) = delete;
    Conn& operator=(const Conn&) = delete;

    const bool outgoing;
    const HWND window;
    const pid_t peer_pid;

    // Sends one packet, or queues it behind earlier ones; never blocks. fd (or -1) travels with
    // it and is closed here in every case. False when the connection is broken or too much waits.
    bool Send(std::vector<uint8_t> bytes, int fd);
    // Writes what waits as far as the socket takes it; false when the connection is broken.
    bool Flush();
    bool WantsWrite();
    bool Broken();

    // Registers a waiter; its sequence number, or 0 when the connection is already dead.
    uint64_t AddPending(std::shared_ptr<Pending> pending);
    std::shared_ptr<Pending> TakePending(uint64_t seq);

    // The socket; only valid while the caller holds the runtime's lock (Fail closes it there).
    int fd() const { return fd_; }
    bool Dead();
    // Closes the socket and ends every waiter with 0. Called with the runtime's lock held.
    void Fail();
    // After fork, in the child: drops the socket without touching locks.
    void AbandonInChild();

  private:
    struct Out {
        std::vector<uint8_t> bytes;
        int fd = -1;
    };
    enum class Sent { kYes, kLater, kBroken };
    Sent TrySend(const Out& out);

    std::mutex mutex_;
    int fd_;
    const int wake_fd_;
    bool dead_ = false;
    bool broken_ = false;
    std::deque<Out> out_;
    std::unordered_map<uint64_t, std::shared_ptr<Pending>> pending_;
    uint64_t next_seq_ = 1;
};

// Reads all ancillary descriptors of a received packet: the first is returned, any others are
// closed.
int TakeReceivedFd(void* msghdr_ptr);

}  // namespace plat::msg::detail
