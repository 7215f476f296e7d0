// What the main view asks of the window around it. The widgets implement it; "-d" runs with a
// face that shows nothing (its frame counts as disabled).
#pragma once

namespace hxr::transfer {

class IShellFace {
  public:
    virtual ~IShellFace() = default;
    // The close item of the main window (the title bar's close, the tray's exit).
    virtual void SetCloseEnabled(bool on) = 0;
    virtual void SetLauncherEnabled(bool on) = 0;
    virtual void SetBusyCursor(bool on) = 0;
    // Hides and disables screen `previous` (-1: none), then shows and enables `index`.
    virtual void SwitchScreen(int previous, int index) = 0;
    // Posts a close request to the main window, which then asks the view (QueryClose).
    virtual void PostClose() = 0;
};

// The face of a run without a window.
class NullShellFace final : public IShellFace {
  public:
    void SetCloseEnabled(bool) override {}
    void SetLauncherEnabled(bool) override {}
    void SetBusyCursor(bool) override {}
    void SwitchScreen(int, int) override {}
    void PostClose() override {}
};

}  // namespace hxr::transfer
