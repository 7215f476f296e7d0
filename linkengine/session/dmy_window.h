// The hidden message window of the agents and the terminal search: one window of class
// "DmyWindow" whose messages go to a virtual OnMessage. The optional debug pane collects the
// texts given to DebugPrint (it is never drawn: the agents make the window without it).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/msg_api.h"

class DmyWindow {
  public:
    DmyWindow() : DmyWindow(0) {}
    explicit DmyWindow(int debug_pane);
    // Destroys the window when this thread owns it; OnMessage is no longer called from then on.
    virtual ~DmyWindow();
    DmyWindow(const DmyWindow&) = delete;
    DmyWindow& operator=(const DmyWindow&) = delete;

    // Makes the window on the calling thread (which then owns it and must pump its messages).
    // instance is kept only as the module instance member. 1, or 0 when no window can be made
    // or one exists already.
    int Create(void* instance, const char* title);
    // With a debug pane, appends text; otherwise nothing.
    void DebugPrint(const char* text);

    plat::msg::HWND GetHwnd() const { return hwnd_; }
    int HasDebugPane() const { return debug_pane_; }
    // The pane's text so far (empty without a pane).
    std::string DebugText() const;

    // Every message of the window; the default is the platform's default handling.
    virtual int64_t OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam,
                              int64_t lparam);

  private:
    // Shared with the window procedure, which outlives the object until the window is gone.
    struct Link {
        std::atomic<DmyWindow*> owner{nullptr};
        std::atomic<bool> alive{false};  // until WM_DESTROY
    };

    int debug_pane_ = 0;
    mutable std::mutex pane_lock_;  // DebugPrint may come from another thread
    std::string pane_text_;         // the debug pane's content
    void* instance_ = nullptr;
    plat::msg::HWND hwnd_ = 0;
    std::shared_ptr<Link> link_;
};
