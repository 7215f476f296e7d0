#include "transfer/screens/model/auto_schedule_model.h"

#include <algorithm>
#include <ctime>

#include "transfer/core/name_checks.h"
#include "transfer/core/schedule_time.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/date_dialog_model.h"
#include "transfer/screens/model/number_text.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kWeekMask = 0x7F;
constexpr int kCycleCount = 4;

// The controls each cycle enables (besides the radios).
bool CycleControl(int cycle, int id) {
    switch (cycle) {
        case kCycleEveryNDays:
            return id == kScheduleEdits[kEditGapDays].edit_id ||
                   id == kScheduleEdits[kEditGapDays].spin_id ||
                   id == CAutoScheduleModel::kGapDaysLabel || id == CAutoScheduleModel::kDateButton;
        case kCycleWeekly:
            return id >= CAutoScheduleModel::kWeekGroup &&
                   id < CAutoScheduleModel::kFirstWeekdayBox + 7;
        case kCycleMonthly:
            return id == kScheduleEdits[kEditDay].edit_id ||
                   id == kScheduleEdits[kEditDay].spin_id || id == CAutoScheduleModel::kDayLabel;
        default:
            return false;
    }
}

bool IsCycleRadio(int id) {
    return id >= CAutoScheduleModel::kFirstCycleRadio &&
           id < CAutoScheduleModel::kFirstCycleRadio + kCycleCount;
}

bool IsAnyCycleControl(int id) {
    for (int cycle = 0; cycle < kCycleCount; ++cycle) {
        if (CycleControl(cycle, id)) return true;
    }
    return false;
}

}  // namespace

CAutoScheduleModel::CAutoScheduleModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index)
    : doc_(doc), view_(view), index_(index) {
    for (int e = 0; e < kScheduleEditCount; ++e) {
        fields_.edits[static_cast<size_t>(e)] = QString::number(kScheduleEdits[e].low);
    }
}

CAutoScheduleModel::~CAutoScheduleModel() = default;

void CAutoScheduleModel::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

int64_t CAutoScheduleModel::Now() const {
    return clock_ ? clock_() : static_cast<int64_t>(std::time(nullptr));
}

void CAutoScheduleModel::Load(const CAutoCommParam& setting) {
    fields_.cycle = std::clamp(setting.cycle, 0, kCycleCount - 1);
    fields_.week = setting.week & kWeekMask;
    const auto put = [this](ScheduleEdit edit, const QString& text) {
        fields_.edits[edit] = NumberEditText(text);
    };
    put(kEditDay, QString::number(setting.day));
    put(kEditGapDays, QString::number(setting.what_every_day));
    put(kEditHour, FormatLocalTime(QStringLiteral("%#H"), setting.start_time));
    put(kEditMinute, FormatLocalTime(QStringLiteral("%#M"), setting.start_time));
    put(kEditListenPort, QString::number(setting.listen_port));
    fields_.remote_start = setting.remote_start == 1;
    fields_.start_date = setting.input_opening_day;
    fields_.enable = setting.enabled == 1;
    emit changed();
}

bool CAutoScheduleModel::Validate() {
    for (int e = kEditGapDays; e <= kEditMinute; ++e) {
        const ScheduleEditInfo& info = kScheduleEdits[e];
        if (WholeNumberIn(fields_.edits[static_cast<size_t>(e)], info.low, info.high)) continue;
        ShowRangeMessage(info.low, info.high);
        emit focusControl(info.edit_id);
        return false;
    }
    if ((fields_.week & kWeekMask) == 0) {
        ShowCheckMessage(kMsgSpecifyWeekday);
        emit focusControl(kFirstWeekdayBox);
        return false;
    }
    return true;
}

void CAutoScheduleModel::Collect(CAutoCommParam& setting) {
    const auto number = [this](ScheduleEdit edit, int& out) {
        if (const std::optional<int> n = WholeNumber(fields_.edits[edit])) out = *n;
    };
    setting.cycle = fields_.cycle;
    setting.week = fields_.week & kWeekMask;
    setting.remote_start = fields_.remote_start ? 1 : 0;
    number(kEditDay, setting.day);
    number(kEditListenPort, setting.listen_port);
    number(kEditGapDays, setting.what_every_day);
    const std::optional<int> hour = WholeNumber(fields_.edits[kEditHour]);
    const std::optional<int> minute = WholeNumber(fields_.edits[kEditMinute]);
    if (hour && minute) {
        const QDate today = LocalDate(Now());
        setting.start_time = static_cast<uint32_t>(
            LocalTimeAt(today.year(), today.month(), today.day(), *hour, *minute));
    }
    setting.opening_day = static_cast<uint32_t>(fields_.start_date);
    setting.input_opening_day = static_cast<uint32_t>(fields_.start_date);
    setting.enabled = fields_.enable ? 1 : 0;
}

QString CAutoScheduleModel::DateButtonText() const {
    return FormatLocalTime(Text(kTextStartDate), fields_.start_date);
}

bool CAutoScheduleModel::IsEnabled(int control_id) const {
    if (IsCycleRadio(control_id)) return fields_.enable;
    if (IsAnyCycleControl(control_id))
        return fields_.enable && CycleControl(fields_.cycle, control_id);
    return true;
}

void CAutoScheduleModel::SetEnable(bool on) {
    fields_.enable = on;
    Modified();
}

void CAutoScheduleModel::SetCycle(int cycle) {
    if (cycle < 0 || cycle >= kCycleCount) return;
    fields_.cycle = cycle;
    Modified();
}

bool CAutoScheduleModel::SetWeekday(int weekday, bool on) {
    if (weekday < 0 || weekday > 6) return false;
    const int bit = 1 << weekday;
    const int week = on ? (fields_.week | bit) : (fields_.week & ~bit);
    if ((week & kWeekMask) == 0) {
        ShowCheckMessage(kMsgSpecifyWeekday);
        emit changed();  // the box shows its check again
        return false;
    }
    fields_.week = week;
    Modified();
    return true;
}

void CAutoScheduleModel::SetEditText(ScheduleEdit edit, const QString& text) {
    if (edit < 0 || edit >= kScheduleEditCount) return;
    const QString cut = NumberEditText(text);
    if (cut == fields_.edits[edit]) return;
    fields_.edits[edit] = cut;
    Modified();
}

void CAutoScheduleModel::Step(ScheduleEdit edit, int delta) {
    if (edit < 0 || edit >= kScheduleEditCount) return;
    const ScheduleEditInfo& info = kScheduleEdits[edit];
    const QString text = StepNumberText(fields_.edits[edit], delta, info.low, info.high);
    if (text == fields_.edits[edit]) {
        emit changed();
        return;
    }
    fields_.edits[edit] = text;
    Modified();
}

void CAutoScheduleModel::SetRemoteStart(bool on) {
    fields_.remote_start = on;
    Modified();
}

void CAutoScheduleModel::OnDateButton() {
    if (date_runner_ == nullptr) return;
    CInputDateDlgModel dialog(fields_.start_date, Now());
    doc_.RaisePopup();
    const bool ok = date_runner_->Run(dialog);
    doc_.LowerPopup();
    if (!ok) return;
    fields_.start_date = dialog.Result();
    Modified();
}

void CAutoScheduleModel::Modified() {
    doc_.SetModified(true);
    emit changed();
}

}  // namespace hxr::transfer
