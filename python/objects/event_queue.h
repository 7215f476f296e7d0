// The owner thread's queue of object events: filled by the objects' event threads, emptied by
// Pump on the owner thread. An eventfd is readable exactly while the queue holds events.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "hxrcomm_objects.h"
#include "platform/unique_fd.h"

namespace hxrcomm::detail {

struct QueuedEvent {
    Event event;
    // The object's state change of this event, run on the owner thread just before the
    // handler (may be empty).
    std::function<void()> at_dispatch;
};

class EventQueue {
  public:
    EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // The queue of the calling thread (made on first use).
    static std::shared_ptr<EventQueue> ForThisThread();

    // Any thread. An undelivered progress event of the same source, status and file is
    // replaced by this one (which goes to the end).
    void Push(QueuedEvent item);
    // Any thread: forgets the events of one object.
    void Drop(uint64_t source);

    // Owner thread only.
    PumpResult Pump(int timeout_ms, const EventHandler& handler);
    int fd() const { return fd_.get(); }
    bool pumping() const { return depth_ > 0; }
    size_t size() const;

  private:
    void SyncFdLocked();

    mutable std::mutex mu_;
    std::deque<QueuedEvent> items_;
    plat::UniqueFd fd_;
    bool signalled_ = false;  // the eventfd's counter is non-zero
    int depth_ = 0;           // nesting of Pump (a handler may pump)
};

}  // namespace hxrcomm::detail
