// One screen as the main view sees it. Every screen of the view (launcher, system settings,
// manual, listen, the two automatic settings, log view) plugs in through this interface; the
// widget that shows it is the shell's business.
#pragma once

namespace hxr::transfer {

class CFileTransManagerBase;

class IScreen {
  public:
    virtual ~IScreen() = default;
    // Runs each time the screen is shown (reload from the settings, refresh, attach the log).
    virtual void OnShow() {}
    // Runs when another screen replaces it.
    virtual void OnHide() {}
    // The checks and the collect step of the save-on-exit question.
    virtual bool Validate() { return true; }
    virtual void Collect() {}
    // The mode controller whose workers this screen owns; nullptr for screens that do not
    // communicate.
    virtual CFileTransManagerBase* Controller() { return nullptr; }
    // The communication-state message (2024), forwarded by the view after the launcher.
    virtual void OnCommState(int /*value*/) {}
    // Runs once when the view is destroyed (the manual screen keeps its state here).
    virtual void OnViewDestroy() {}
    // The destination lists of the settings changed (units were registered): show them anew.
    virtual void ReloadDestinations() {}
};

}  // namespace hxr::transfer
