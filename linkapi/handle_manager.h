// The process-wide handle table of the C interface: each handle is a non-zero 32-bit id that
// names one CommProxy. Ids are never addresses (they must fit 32-bit fields and cannot be
// forged into a pointer); a closed id is not handed out again until the counter wraps.
#pragma once

#include <hxcomm.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

class CommProxy;

namespace hxapi {

class HandleManager {
  public:
    // The one table of the library.
    static HandleManager& Instance();

    HandleManager() = default;
    // Deletes every proxy still in the table (each stops its agent).
    virtual ~HandleManager();
    HandleManager(const HandleManager&) = delete;
    HandleManager& operator=(const HandleManager&) = delete;

    // Takes the proxy into the table; its new handle, or 0 when every id is taken.
    HXCOMM_HANDLE Insert(std::unique_ptr<CommProxy> proxy);
    // The proxy of a handle, or null. The caller's reference keeps the proxy alive while a call
    // runs on it, even when another thread closes the handle meanwhile.
    std::shared_ptr<CommProxy> Find(HXCOMM_HANDLE handle) const;
    // Removes the handle and stops its proxy's agent (once the last running call on it ended).
    // False for an unknown handle.
    bool Remove(HXCOMM_HANDLE handle);
    // Removes and stops every proxy.
    void Clear();

  private:
    mutable std::mutex lock_;
    std::map<HXCOMM_HANDLE, std::shared_ptr<CommProxy>> table_;
    HXCOMM_HANDLE next_ = 1;
};

}  // namespace hxapi
