/*
 * Carries events from the objects' event threads to the one thread that pumps them. A mutex guards
 * the deque, and an eventfd mirrors whether it is empty, so the owner can sleep in poll or give
 * the descriptor to an outside loop. Each change of the deque is followed by a sync under the same
 * lock, which keeps the two in step. Events are run outside the lock, so handlers and event
 * threads can push meanwhile.
 */
#include "event_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

namespace hxrcomm::detail {
namespace {

bool SameProgress(const Event& a, const Event& b) {
    return a.source == b.source && a.dispid == kOnFileTransProgress &&
           b.dispid == kOnFileTransProgress && a.args.size() >= 2 && b.args.size() >= 2 &&
           a.args[0] == b.args[0] && a.args[1] == b.args[1];
}

}  // namespace

EventQueue::EventQueue() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

std::shared_ptr<EventQueue> EventQueue::ForThisThread() {
    thread_local const std::shared_ptr<EventQueue> queue = std::make_shared<EventQueue>();
    return queue;
}

// Keeps the descriptor readable exactly while events wait.
void EventQueue::SyncFdLocked() {
    // The descriptor is touched only when the queue turns empty or non-empty: three pushes write
    // once, and one read resets the counter. If the write fails, signalled_ stays false and the
    // next sync tries again.
    if (!items_.empty() && !signalled_) {
        const uint64_t one = 1;
        signalled_ = ::write(fd_.get(), &one, sizeof one) == sizeof one;
    } else if (items_.empty() && signalled_) {
        uint64_t count = 0;
        (void)!::read(fd_.get(), &count, sizeof count);
        signalled_ = false;
    }
}

void EventQueue::Push(QueuedEvent item) {
    std::lock_guard lock(mu_);
    // Server and client progress share dispid 2.
    std::erase_if(items_, [&](const QueuedEvent& q) { return SameProgress(q.event, item.event); });
    items_.push_back(std::move(item));
    SyncFdLocked();
}

void EventQueue::Drop(uint64_t source) {
    std::lock_guard lock(mu_);
    std::erase_if(items_, [&](const QueuedEvent& q) { return q.event.source == source; });
    SyncFdLocked();
}

size_t EventQueue::size() const {
    std::lock_guard lock(mu_);
    return items_.size();
}

PumpResult EventQueue::Pump(int timeout_ms, const EventHandler& handler) {
    PumpResult result;
    // The wait is skipped when events are already queued, so a long timeout does not delay them.
    if (size() == 0 && timeout_ms != 0) {
        pollfd p{fd_.get(), POLLIN, 0};
        while (::poll(&p, 1, timeout_ms < 0 ? -1 : timeout_ms) < 0 && errno == EINTR) {
        }
    }
    ++depth_;
    for (;;) {
        QueuedEvent item;
        {
            std::lock_guard lock(mu_);
            if (items_.empty()) break;
            // Taken off the queue before it runs, so a nested Pump started by the handler goes on
            // with the next event and does not repeat this one.
            item = std::move(items_.front());
            items_.pop_front();
            SyncFdLocked();
        }
        // Runs ahead of the handler, so the handler sees the object's new state.
        if (item.at_dispatch) item.at_dispatch();
        ++result.ran;
        if (handler && !handler(item.event)) {
            result.stopped = true;
            break;
        }
    }
    --depth_;
    return result;
}

}  // namespace hxrcomm::detail
