// What the core asks of the main view: which screen is visible and what is communicating.
// The main view implements it; the core never sees a widget.
#pragma once

namespace hxr::transfer {

// Screen indices of the main view.
enum ScreenIndex : int {
    kScreenLauncher = 0,
    kScreenSystemSettings = 1,
    kScreenManual = 2,
    kScreenListen = 3,
    kScreenAuto1 = 4,
    kScreenAuto2 = 5,
    kScreenLogView = 6,
};

// The view's composite communication mode: the first screen in this order that has workers.
enum CommMode : int {
    kCommIdle = 0,
    kCommListening = 0x41,
    kCommAuto1 = 0x11,
    kCommAuto2 = 0x21,
    kCommManual = 0x101,
};

class IViewState {
  public:
    virtual ~IViewState() = default;
    virtual int ScreenIndex() const = 0;  // the visible screen, a ScreenIndex
    virtual int GetCommMode() const = 0;  // a CommMode
    // Posts the communication-state message (2024, WM_USER + 1000) with `mode` to the main
    // view, which refreshes its screens; returns at once.
    virtual void PostCommState(int mode) = 0;
};

}  // namespace hxr::transfer
