/*
 * Stores queued jobs one after another on a background thread, in the order they came. Enqueue
 * adds under the lock and wakes the loop, which takes a job and runs it. Stopping lets the loop
 * empty the queue first.
 */
#include "transfer/core/storage_thread.h"

#include <utility>

namespace hxr::transfer {

StorageThread::StorageThread(Store store) : store_(std::move(store)) {}

StorageThread::~StorageThread() {
    // Joining first keeps Drain from running beside the loop; Drain then stores jobs queued while
    // no thread ran.
    Stop();
    Drain();
}

bool StorageThread::Start() {
    std::lock_guard hold(lock_);
    if (thread_.joinable()) return true;
    run_ = true;
    thread_ = std::thread([this] { Loop(); });
    return true;
}

bool StorageThread::Running() const {
    std::lock_guard hold(lock_);
    return thread_.joinable();
}

void StorageThread::Enqueue(StorageJob job) {
    {
        std::lock_guard hold(lock_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void StorageThread::Stop() {
    std::thread ending;
    {
        std::lock_guard hold(lock_);
        run_ = false;
        // Moved out so that the join happens without the lock, which the loop needs to finish.
        ending = std::move(thread_);
    }
    wake_.notify_one();
    if (ending.joinable()) ending.join();
}

void StorageThread::Drain() {
    StorageJob job;
    while (TakeOne(job)) store_(job);
}

std::size_t StorageThread::Pending() const {
    std::lock_guard hold(lock_);
    return queue_.size();
}

bool StorageThread::TakeOne(StorageJob& job) {
    std::lock_guard hold(lock_);
    if (queue_.empty()) return false;
    job = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void StorageThread::Loop() {
    for (;;) {
        StorageJob job;
        {
            std::unique_lock hold(lock_);
            // Sleeps only while there is nothing to store.
            wake_.wait(hold, [this] { return !run_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopped, and nothing left
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs unlocked, so a long copy does not block Enqueue.
        store_(job);
    }
}

}  // namespace hxr::transfer
