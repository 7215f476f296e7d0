/*
 * Converts instants to local days and back, and keeps the picked day between two limits fixed at
 * construction; the stored start goes through the same Select as later picks.
 */
#include "transfer/screens/model/date_dialog_model.h"

#include <algorithm>
#include <ctime>

#include "transfer/core/schedule_time.h"

namespace hxr::transfer {

QDate LocalDate(int64_t t) {
    const time_t when = static_cast<time_t>(t);
    struct tm local {};
    if (!localtime_r(&when, &local)) return {};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 become January 2026.
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

CInputDateDlgModel::CInputDateDlgModel(int64_t stored, int64_t now)
    : minimum_(LocalDate(now - kReachSeconds)), maximum_(LocalDate(now + kReachSeconds)) {
    Select(LocalDate(stored));
}

void CInputDateDlgModel::Select(const QDate& day) {
    // LocalDate gives an invalid day when localtime_r fails; it falls back to the earliest day.
    if (!day.isValid()) {
        selected_ = minimum_;
        return;
    }
    selected_ = std::clamp(day, minimum_, maximum_);
}

int64_t CInputDateDlgModel::Result() const {
    if (!selected_.isValid() || selected_.year() < 1900) return 0;
    return LocalTimeAt(selected_.year(), selected_.month(), selected_.day(), 0, 0);
}

}  // namespace hxr::transfer
