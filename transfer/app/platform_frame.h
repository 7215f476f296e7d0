// The application's window in the platform message layer, in both modes: other processes find
// it by class and title (the service closes the application by its title; a second instance
// asks the first one to come to the front). Requests are handed to the Qt loop, so the sender
// never waits for the close to finish.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "platform/msg_api.h"

namespace hxr::transfer::app {

inline constexpr char kFrameClass[] = "HxrTransferFrame";
inline constexpr uint32_t kWmCommand = 0x0111;
inline constexpr uint64_t kCmdRestore = 32782;

class PlatformFrame {
  public:
    struct Handlers {
        std::function<void()> close;    // WM_CLOSE
        std::function<void()> restore;  // WM_COMMAND 32782
        // WM_COMMAND of a screen of the launcher's menu (a second start's --screen); the
        // screen's index.
        std::function<void(int screen)> screen;
    };

    // Made on the calling thread (whose queue a PlatformBridge serves), titled with text 57344
    // of the language in use.
    explicit PlatformFrame(Handlers handlers);
    ~PlatformFrame();
    PlatformFrame(const PlatformFrame&) = delete;
    PlatformFrame& operator=(const PlatformFrame&) = delete;

    bool ok() const { return hwnd_ != 0; }
    plat::msg::HWND hwnd() const { return hwnd_; }

  private:
    int64_t Procedure(uint32_t message, uint64_t wParam);

    Handlers handlers_;
    QObject context_;  // queued requests die with the frame
    plat::msg::HWND hwnd_ = 0;
};

}  // namespace hxr::transfer::app
