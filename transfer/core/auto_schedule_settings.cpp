#include "transfer/core/auto_schedule_settings.h"

namespace hxr::transfer {

AutoScheduleFields ScheduleFieldsOf(const CAutoCommParam& param) {
    AutoScheduleFields f;
    f.enable = param.enabled;
    f.cycle = param.cycle;
    f.what_every_day = param.what_every_day;
    f.week = param.week;
    f.day = param.day;
    f.start_time = param.start_time;
    f.opening_day = param.opening_day;
    f.remote_start = param.remote_start;
    return f;
}

AutoScheduleFields AutoCommScheduleSettings::ScheduleFields(int index) const {
    return ScheduleFieldsOf(auto_comm_[index]);
}

void AutoCommScheduleSettings::SetOpeningDay(int index, uint32_t opening_day) {
    auto_comm_[index].opening_day = opening_day;
}

}  // namespace hxr::transfer
