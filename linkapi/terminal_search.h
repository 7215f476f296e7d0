// Which communication units hold a terminal: one discovery agent per unit, all asked at once,
// answers collected by a hidden window of the calling thread ("SearchWnd") for at most 8 s.
// Synchronous searches pump that thread's messages until the answers are in; asynchronous ones
// leave it to the caller's message loop and post the caller's message at the end.
#pragma once

#include <hxcomm.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "linkengine/session/dmy_window.h"

class CommProxy;

namespace hxapi {

class TerminalSearch {
  public:
    static constexpr uint32_t kFirstId = 0x8000;  // message of the first unit's agent
    static constexpr uint32_t kTimerId = 10;
    static constexpr uint32_t kLimitMs = 8000;  // units that answer later are left out
    static constexpr uint32_t kEmptyMs = 100;   // an empty asynchronous search ends this soon
    static constexpr uint32_t kDiscoverySeconds = 5;

    static TerminalSearch& Instance();
    TerminalSearch() = default;
    ~TerminalSearch();
    TerminalSearch(const TerminalSearch&) = delete;
    TerminalSearch& operator=(const TerminalSearch&) = delete;

    HXCOMM_RESULT Start(HXCOMM_HWND notify, uint32_t message, int type, int* count);
    // The next unit with a terminal: 1, or 0 at the end, for a null out or while a search runs.
    int Next(HXCOMM_HTInfo* out);

  private:
    struct Entry {
        bool found = false;
        HXCOMM_HTInfo info{};
        std::unique_ptr<CommProxy> proxy;  // null once its discovery ended
    };
    class Window : public DmyWindow {
      public:
        explicit Window(TerminalSearch& search) : search_(search) {}
        int64_t OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam,
                          int64_t lparam) override;

      private:
        TerminalSearch& search_;
    };

    static constexpr plat::msg::HWND kOpening = UINT32_MAX;
    // Whether a search window exists; a window gone with its thread ends the search.
    bool SearchWindowExists();
    void Launch();
    // One unit's agent answered (or did not).
    void Answer(uint32_t id, int64_t result);
    // Leaves out the units still waiting, destroys the window and tells the caller.
    void Finish();
    int64_t OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam, int64_t lparam);

    // Recursive: a thread waiting in a send inside the search serves its own window.
    mutable std::recursive_mutex lock_;
    std::map<uint32_t, Entry> entries_;
    int waiting_ = 0;
    int found_ = 0;
    HXCOMM_HWND notify_ = 0;
    uint32_t message_ = 0;
    // Read without the lock: a search running on another thread is reported at once.
    // The search window while one exists (kOpening while it is being made), else 0.
    std::atomic<plat::msg::HWND> open_{0};
    std::atomic<bool> active_{false};
    std::map<uint32_t, Entry>::iterator cursor_ = entries_.end();
    std::unique_ptr<Window> window_;
};

}  // namespace hxapi
