// The storage thread's queue: a burst is stored whole and in order, nothing is dropped or
// replaced, and stopping or destroying it stores what is left.
#include "transfer/core/storage_thread.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace hxr::transfer {
namespace {

StorageJob Job(int n) {
    StorageJob job;
    job.file_name = QString::number(n);
    return job;
}

class Recorder {
  public:
    StorageThread::Store Store() {
        return [this](const StorageJob& job) {
            std::lock_guard hold(lock_);
            names_.push_back(job.file_name.toInt());
        };
    }
    std::vector<int> Names() {
        std::lock_guard hold(lock_);
        return names_;
    }

  private:
    std::mutex lock_;
    std::vector<int> names_;
};

std::vector<int> Range(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = i;
    return v;
}

TEST(StorageThreadTest, ABurstIsStoredWholeAndInOrder) {
    Recorder rec;
    StorageThread storage(rec.Store());
    for (int i = 0; i < 3000; ++i) storage.Enqueue(Job(i));  // queued before the start
    ASSERT_TRUE(storage.Start());
    std::thread producer([&] {
        for (int i = 3000; i < 6000; ++i) storage.Enqueue(Job(i));
    });
    producer.join();
    storage.Stop();  // stores everything still queued, then ends
    EXPECT_FALSE(storage.Running());
    EXPECT_EQ(storage.Pending(), 0u);
    EXPECT_EQ(rec.Names(), Range(6000));
}

TEST(StorageThreadTest, JobsQueuedWhileStoppedWaitAndDestructionStoresThem) {
    Recorder rec;
    {
        StorageThread storage(rec.Store());
        storage.Start();
        storage.Stop();
        storage.Enqueue(Job(0));
        storage.Enqueue(Job(1));
        EXPECT_EQ(storage.Pending(), 2u);
        EXPECT_TRUE(rec.Names().empty());
        storage.Start();  // a second start serves them
        storage.Stop();
        EXPECT_EQ(rec.Names(), Range(2));
        storage.Enqueue(Job(2));
    }
    EXPECT_EQ(rec.Names(), Range(3));
}

}  // namespace
}  // namespace hxr::transfer
