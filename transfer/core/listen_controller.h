// The listen run's controller: waits on every selected destination of the listen block for
// terminals, serves their requests and stores what they send. Its runs always retry 3 times
// and stop on an error.
#pragma once

#include "transfer/core/file_trans_manager.h"
#include "transfer/core/param_data.h"

namespace hxr::transfer {

class CListenController : public CFileTransManagerBase {
  public:
    // data outlives the controller.
    explicit CListenController(CParamData& data, IViewState* view = nullptr,
                               ILinkLibrary& library = DefaultLinkLibrary(),
                               Sleeper sleeper = RealSleeper());

    // Takes the listen block and the system parameters into the run's set-up.
    void Fill();
    // Fill, then StartListen; true when workers started.
    bool Start();

  private:
    CParamData& data_;
};

}  // namespace hxr::transfer
