// A named shared-memory block (shm_open/mmap). The creator also holds an existence token for the
// name: a block whose creating process has gone counts as absent, so it is neither opened nor
// reported as existing, and the next Create replaces it. The creator removes the name when it
// closes; mappings other processes already hold stay valid until they close.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ipc_named_token.h"

namespace plat::ipc {

class SharedBlock {
  public:
    SharedBlock() = default;
    ~SharedBlock() { Close(); }
    SharedBlock(SharedBlock&& other) noexcept;
    SharedBlock& operator=(SharedBlock&& other) noexcept;
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // Creates and maps a zero-filled block of size bytes. When a live creator already serves the
    // name, *existed is set, nothing is mapped and the result is false. Other failures: false with
    // *existed cleared. `existed` may be null.
    bool Create(std::string_view name, size_t size, bool* existed);
    // Maps the block of a live creator, read-write, at its full size; false when there is none.
    bool Open(std::string_view name);
    // Unmaps; the creator also removes the name and gives up the token.
    void Close();

    bool IsOpen() const { return base_ != nullptr; }
    bool IsCreator() const { return token_.Held(); }
    void* data() const { return base_; }
    size_t size() const { return size_; }

    // Removes a name left behind (tests clean up with it); ignores names that do not exist.
    static void Remove(std::string_view name);

  private:
    void* base_ = nullptr;
    size_t size_ = 0;
    std::string shm_name_;
    NamedToken token_;
};

}  // namespace plat::ipc
