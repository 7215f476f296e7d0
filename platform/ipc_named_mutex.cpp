#include "platform/ipc_named_mutex.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/ipc_names.h"

namespace plat::ipc {

// The shared object: the mutex and a mark that its creator has finished initialising it.
struct MutexShared {
    std::atomic<uint32_t> ready;
    pthread_mutex_t mutex;
};

namespace {

constexpr uint32_t kReady = 0x4D545852;  // "RXTM"
constexpr int kSettleMs = 1000;          // how long an opener waits for a creator's set-up

std::string ShmName(std::string_view name) {
    std::string full = ObjectName(name, ".mtx");
    return full.empty() ? full : "/" + full;
}

void SleepMs(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

MutexShared* MapShared(int fd) {
    void* p = mmap(nullptr, sizeof(MutexShared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return p == MAP_FAILED ? nullptr : static_cast<MutexShared*>(p);
}

bool InitMutex(MutexShared* shared) {
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0) return false;
    bool ok = pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED) == 0 &&
              pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST) == 0 &&
              pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) == 0 &&
              pthread_mutex_init(&shared->mutex, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    if (ok) shared->ready.store(kReady, std::memory_order_release);
    return ok;
}

// Result of one attempt to make or open the object.
enum class Attempt { kDone, kRetry, kFailed };

Attempt CreateFresh(const std::string& shm, MutexShared** out) {
    int fd = shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? Attempt::kRetry : Attempt::kFailed;
    MutexShared* shared = nullptr;
    if (ftruncate(fd, sizeof(MutexShared)) == 0) shared = MapShared(fd);
    close(fd);
    if (shared == nullptr || !InitMutex(shared)) {
        if (shared != nullptr) munmap(shared, sizeof(MutexShared));
        shm_unlink(shm.c_str());
        return Attempt::kFailed;
    }
    *out = shared;
    return Attempt::kDone;
}

Attempt OpenExisting(const std::string& shm, MutexShared** out) {
    int fd = shm_open(shm.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) return errno == ENOENT ? Attempt::kRetry : Attempt::kFailed;
    MutexShared* shared = nullptr;
    for (int waited = 0; waited <= kSettleMs; ++waited) {
        struct stat st;
        if (fstat(fd, &st) != 0) break;
        if (static_cast<size_t>(st.st_size) >= sizeof(MutexShared)) {
            shared = MapShared(fd);
            break;
        }
        SleepMs(1);
    }
    close(fd);
    if (shared == nullptr) {
        // A creator that died between making the object and sizing it: start again.
        shm_unlink(shm.c_str());
        return Attempt::kRetry;
    }
    for (int waited = 0; waited <= kSettleMs; ++waited) {
        if (shared->ready.load(std::memory_order_acquire) == kReady) {
            *out = shared;
            return Attempt::kDone;
        }
        SleepMs(1);
    }
    munmap(shared, sizeof(MutexShared));
    shm_unlink(shm.c_str());
    return Attempt::kRetry;
}

// A lock result: taken, or taken from a holder that died (made consistent again).
bool Taken(pthread_mutex_t* m, int rc) {
    if (rc == EOWNERDEAD) return pthread_mutex_consistent(m) == 0;
    return rc == 0;
}

}  // namespace

NamedMutex::NamedMutex(NamedMutex&& other) noexcept
    : shared_(std::exchange(other.shared_, nullptr)) {}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept {
    if (this != &other) {
        Close();
        shared_ = std::exchange(other.shared_, nullptr);
    }
    return *this;
}

bool NamedMutex::CreateOrOpen(std::string_view name) {
    Close();
    std::string shm = ShmName(name);
    if (shm.empty()) return false;
    for (int attempt = 0; attempt < 8; ++attempt) {
        Attempt a = CreateFresh(shm, &shared_);
        if (a == Attempt::kRetry) a = OpenExisting(shm, &shared_);
        if (a == Attempt::kDone) return true;
        if (a == Attempt::kFailed) break;
    }
    shared_ = nullptr;
    return false;
}

void NamedMutex::Close() {
    if (shared_ != nullptr) munmap(shared_, sizeof(MutexShared));
    shared_ = nullptr;
}

bool NamedMutex::Lock() {
    if (shared_ == nullptr) return false;
    return Taken(&shared_->mutex, pthread_mutex_lock(&shared_->mutex));
}

bool NamedMutex::Lock(int ms) {
    if (shared_ == nullptr) return false;
    if (ms < 0) return Lock();
    timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += ms / 1000;
    until.tv_nsec += (ms % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    int rc;
    do {
        rc = pthread_mutex_clocklock(&shared_->mutex, CLOCK_MONOTONIC, &until);
    } while (rc == EINTR);
    return Taken(&shared_->mutex, rc);
}

void NamedMutex::Unlock() {
    if (shared_ != nullptr) pthread_mutex_unlock(&shared_->mutex);
}

void NamedMutex::Remove(std::string_view name) {
    std::string shm = ShmName(name);
    if (!shm.empty()) shm_unlink(shm.c_str());
}

}  // namespace plat::ipc
