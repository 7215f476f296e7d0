#include "platform/ipc_shared_block.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace plat::ipc {
namespace {

constexpr std::string_view kBlockKind = ".blk";

std::string ShmName(std::string_view name) {
    std::string full = ObjectName(name, kBlockKind);
    return full.empty() ? full : "/" + full;
}

// The token of "/hxr.<ns>.<name>.blk" is "hxr.<ns>.<name>.blk.tok".
std::string TokenName(const std::string& shm_name) {
    return shm_name.substr(1) + ".tok";
}

}  // namespace

SharedBlock::SharedBlock(SharedBlock&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      shm_name_(std::move(other.shm_name_)),
      token_(std::move(other.token_)) {}

SharedBlock& SharedBlock::operator=(SharedBlock&& other) noexcept {
    if (this != &other) {
        Close();
        base_ = std::exchange(other.base_, nullptr);
        size_ = std::exchange(other.size_, 0);
        shm_name_ = std::move(other.shm_name_);
        token_ = std::move(other.token_);
    }
    return *this;
}

bool SharedBlock::Create(std::string_view name, size_t size, bool* existed) {
    if (existed != nullptr) *existed = false;
    Close();
    std::string shm = ShmName(name);
    if (shm.empty() || size == 0) return false;
    std::string token = TokenName(shm);
    // The token first: whoever binds it owns the name, so two creators never race on the object.
    if (!token_.AcquireObject(token)) {
        if (existed != nullptr) *existed = TokenIsHeld(token);
        return false;
    }
    int fd = shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by a creator that is gone (its token is free): it counts as absent.
        shm_unlink(shm.c_str());
        fd = shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        token_.Release();
        return false;
    }
    void* base = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(size)) == 0) {
        base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    close(fd);
    if (base == MAP_FAILED) {
        shm_unlink(shm.c_str());
        token_.Release();
        return false;
    }
    base_ = base;
    size_ = size;
    shm_name_ = std::move(shm);
    return true;
}

bool SharedBlock::Open(std::string_view name) {
    Close();
    std::string shm = ShmName(name);
    if (shm.empty() || !TokenIsHeld(TokenName(shm))) return false;
    int fd = shm_open(shm.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) return false;
    struct stat st;
    void* base = MAP_FAILED;
    size_t size = 0;
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        size = static_cast<size_t>(st.st_size);
        base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    close(fd);
    if (base == MAP_FAILED) return false;
    base_ = base;
    size_ = size;
    shm_name_ = std::move(shm);
    return true;
}

void SharedBlock::Close() {
    if (base_ != nullptr) munmap(base_, size_);
    if (token_.Held() && !shm_name_.empty()) shm_unlink(shm_name_.c_str());
    token_.Release();
    base_ = nullptr;
    size_ = 0;
    shm_name_.clear();
}

void SharedBlock::Remove(std::string_view name) {
    std::string shm = ShmName(name);
    if (!shm.empty()) shm_unlink(shm.c_str());
}

}  // namespace plat::ipc
