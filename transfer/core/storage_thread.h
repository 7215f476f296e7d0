// The storage thread of a listen run: takes the files terminals sent, one job at a time, from an
// unbounded queue and stores each into its receive folder. A job is never dropped or replaced:
// jobs queued while the thread is not running wait for the next start or for Drain(), and
// stopping (or destroying) the thread stores everything still queued first.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "transfer/core/storage_job.h"

namespace hxr::transfer {

class StorageThread {
  public:
    // Stores one job; runs on the storage thread (or on the caller of Drain).
    using Store = std::function<void(const StorageJob&)>;

    explicit StorageThread(Store store);
    // Stops the thread and stores what is left.
    ~StorageThread();
    StorageThread(const StorageThread&) = delete;
    StorageThread& operator=(const StorageThread&) = delete;

    // Starts the thread unless it runs; true when it runs afterwards.
    bool Start();
    bool Running() const;
    // Queues a job for the thread (kept until stored, whether the thread runs or not).
    void Enqueue(StorageJob job);
    // Clears the run flag, lets the thread store every queued job, and joins it.
    void Stop();
    // Stores every queued job on the calling thread (the thread must not be running).
    void Drain();
    std::size_t Pending() const;

  private:
    void Loop();
    bool TakeOne(StorageJob& job);

    Store store_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<StorageJob> queue_;
    bool run_ = false;
    std::thread thread_;
};

}  // namespace hxr::transfer
