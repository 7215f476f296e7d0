// One tab page of an automatic setting's screen as the screen sees it: loaded from the
// setting, checked (the first failing check shows its one message and keeps what was typed)
// and written back. Each change the user makes marks the settings modified.
#pragma once

#include "transfer/core/param_blocks.h"

namespace hxr::transfer {

class IAutoPageModel {
  public:
    virtual ~IAutoPageModel() = default;
    virtual void Load(const CAutoCommParam& setting) = 0;
    virtual bool Validate() = 0;
    virtual void Collect(CAutoCommParam& setting) = 0;
};

}  // namespace hxr::transfer
