// The controller of one automatic setting (index 0 or 1): connects to the setting's selected
// destinations and runs its command list on each as soon as it is connected. Scheduled runs come
// through AutoRunStarter, remote starts call StartRun directly.
#pragma once

#include <array>

#include "transfer/core/auto_scheduler.h"
#include "transfer/core/file_trans_manager.h"
#include "transfer/core/param_data.h"

namespace hxr::transfer {

class CAutoController : public CFileTransManagerBase {
  public:
    // data outlives the controller.
    CAutoController(CParamData& data, int index, IViewState* view = nullptr,
                    ILinkLibrary& library = DefaultLinkLibrary(), Sleeper sleeper = RealSleeper());

    int index() const { return index_; }
    // Takes the setting and the system parameters into the run's set-up: folders, both
    // subfolder flags, policy, retry count, stop-on-error, destinations, and the commands, each
    // given the receive folder; the run is compressed as the setting says; auto-execute 1.
    void Fill();
    // Fill, then StartConnect. True when workers started (false while a run is going on or
    // when no destination is selected).
    bool StartRun();

  private:
    CParamData& data_;
    int index_;
};

// The scheduler's way of starting a setting: StartRun of that index's controller.
class AutoRunStarter : public IAutoRunStarter {
  public:
    AutoRunStarter(CAutoController& first, CAutoController& second)
        : controllers_{&first, &second} {}
    void StartAutoRun(int index) override;

  private:
    std::array<CAutoController*, 2> controllers_;
};

}  // namespace hxr::transfer
