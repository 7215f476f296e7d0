// The scheduler's view of the settings object: the schedule fields of the two automatic
// settings (CParamData::auto_comm), with OpeningDay written back into the setting.
#pragma once

#include <array>

#include "transfer/core/auto_scheduler.h"
#include "transfer/core/param_blocks.h"

namespace hxr::transfer {

AutoScheduleFields ScheduleFieldsOf(const CAutoCommParam& param);

class AutoCommScheduleSettings : public IAutoScheduleSettings {
  public:
    // `auto_comm` outlives this object. Indices are 0 and 1, as the scheduler passes them.
    explicit AutoCommScheduleSettings(std::array<CAutoCommParam, 2>& auto_comm)
        : auto_comm_(auto_comm) {}

    AutoScheduleFields ScheduleFields(int index) const override;
    void SetOpeningDay(int index, uint32_t opening_day) override;

  private:
    std::array<CAutoCommParam, 2>& auto_comm_;
};

}  // namespace hxr::transfer
