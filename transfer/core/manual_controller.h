// The manual screen's controller: connects to the selected destinations of the manual block and
// runs the commands the user gives, never compressed.
#pragma once

#include "transfer/core/file_trans_manager.h"
#include "transfer/core/param_data.h"

namespace hxr::transfer {

class CManualController : public CFileTransManagerBase {
  public:
    // data outlives the controller.
    explicit CManualController(CParamData& data, IViewState* view = nullptr,
                               ILinkLibrary& library = DefaultLinkLibrary(),
                               Sleeper sleeper = RealSleeper());

    // Takes the manual block and the system parameters into the run's set-up.
    void Fill();
    // Fill, then StartConnect; true when workers started.
    bool Start();

  private:
    CParamData& data_;
};

}  // namespace hxr::transfer
