#include "linkapi/handle_manager.h"

#include <chrono>
#include <thread>
#include <utility>

#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/link_waits.h"

namespace hxapi {
namespace {

constexpr auto kLanGrace = std::chrono::milliseconds(500);
constexpr auto kLanLook = std::chrono::milliseconds(5);

// What the library leaves behind when it is unloaded (or the process ends): LAN waits of this
// process are cancelled and given a moment to notice, then the remaining handles are closed.
// The moment ends as soon as no LAN socket of this process is left open; a process without one
// (every link of the library runs in an agent) does not wait at all.
struct Library {
    ~Library() {
        CancelLinkWaits();
        const auto end = std::chrono::steady_clock::now() + kLanGrace;
        while (AnyLinkSocketOpen() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(kLanLook);
        }
        manager.Clear();
    }
    HandleManager manager;
};

}  // namespace

HandleManager& HandleManager::Instance() {
    static Library library;
    return library.manager;
}

HandleManager::~HandleManager() {
    Clear();
}

HXCOMM_HANDLE HandleManager::Insert(std::unique_ptr<CommProxy> proxy) {
    if (!proxy) return 0;
    std::lock_guard<std::mutex> hold(lock_);
    // Ids count up and wrap; 0 and ids still in use are skipped.
    for (uint64_t tries = 0; tries <= UINT32_MAX; ++tries) {
        const HXCOMM_HANDLE id = next_++;
        if (next_ == 0) next_ = 1;
        if (id == 0 || table_.count(id) != 0) continue;
        table_.emplace(id, std::shared_ptr<CommProxy>(std::move(proxy)));
        return id;
    }
    return 0;
}

std::shared_ptr<CommProxy> HandleManager::Find(HXCOMM_HANDLE handle) const {
    if (handle == 0) return nullptr;
    std::lock_guard<std::mutex> hold(lock_);
    const auto it = table_.find(handle);
    return it == table_.end() ? nullptr : it->second;
}

bool HandleManager::Remove(HXCOMM_HANDLE handle) {
    std::shared_ptr<CommProxy> proxy;
    {
        std::lock_guard<std::mutex> hold(lock_);
        const auto it = table_.find(handle);
        if (it == table_.end()) return false;
        proxy = std::move(it->second);
        table_.erase(it);
    }
    // Stopping the agent takes seconds; other handles are not held up meanwhile.
    proxy.reset();
    return true;
}

void HandleManager::Clear() {
    std::map<HXCOMM_HANDLE, std::shared_ptr<CommProxy>> all;
    {
        std::lock_guard<std::mutex> hold(lock_);
        all.swap(table_);
    }
    all.clear();
}

}  // namespace hxapi
