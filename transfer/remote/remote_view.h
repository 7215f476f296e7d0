// What the socket controller asks of the main view, and nothing more.
#pragma once

namespace hxr::transfer::remote {

class IRemoteView {
  public:
    virtual ~IRemoteView() = default;
    // A remote run may start now: the view is alive, nothing communicates, the launcher or the
    // log view is shown, and no remote request is pending.
    virtual bool IsAvailable() = 0;
    // Runs automatic setting `index` (0 or 1) as its connect test does; true when a run with
    // workers started (its end is reported through CSocketController::OnRunEnded).
    virtual bool StartAutoRun(int index) = 0;
};

}  // namespace hxr::transfer::remote
