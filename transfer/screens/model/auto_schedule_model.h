// The start-time page (136): when setting `index` runs. The numbers are held as the edits show
// them (typing is free up to five characters, only the spin arrows clamp), so a text that is no
// whole number or lies outside its range reaches the check and fails there (7003). The
// every-N-days field holds the stored WhatEveryDay as it is: the days left out between two runs.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "transfer/core/name_checks.h"
#include "transfer/screens/model/auto_page_model.h"
#include "transfer/screens/model/number_text.h"

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;
class IDateDialogRunner;

// The page's number edits, in the order the page checks them (the port is not checked).
enum ScheduleEdit : int {
    kEditGapDays = 0,  // 1086 with spin 1087
    kEditDay,          // 1098 with spin 1099
    kEditHour,         // 1101 with spin 1102
    kEditMinute,       // 1104 with spin 1105
    kEditListenPort,   // 1109 with spin 1110 (hidden)
    kScheduleEditCount
};

struct ScheduleEditInfo {
    int edit_id;
    int spin_id;
    int low;
    int high;
};

inline constexpr std::array<ScheduleEditInfo, kScheduleEditCount> kScheduleEdits{{
    {1086, 1087, 1, 365},
    {1098, 1099, 1, 31},
    {1101, 1102, 0, 23},
    {1104, 1105, 0, 59},
    {1109, 1110, 1, 65535},
}};

// The page's values as its controls hold them.
struct ScheduleFields {
    bool enable = false;  // 1117
    int cycle = 0;        // 1082-1085: ScheduleCycle
    int week = 1;         // 1091 (Sunday) ... 1097 (Saturday): bit 0 ... bit 6
    std::array<QString, kScheduleEditCount> edits;
    bool remote_start = false;  // 1107 (hidden)
    int64_t start_date = 0;     // 1089: the chosen start day (seconds since 1970)
};

class CAutoScheduleModel : public QObject, public IAutoPageModel {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 136;
    static constexpr int kEnableBox = 1117;
    static constexpr int kFirstCycleRadio = 1082;  // 1082 daily ... 1085 monthly
    static constexpr int kGapDaysLabel = 1088;     // after the every-N-days edit
    static constexpr int kDateButton = 1089;
    static constexpr int kWeekGroup = 1090;
    static constexpr int kFirstWeekdayBox = 1091;  // 1091 Sunday ... 1097 Saturday
    static constexpr int kDayLabel = 1100;         // after the day-of-month edit
    static constexpr int kTimeCaption = 1081;
    static constexpr int kHourLabel = 1103;
    static constexpr int kMinuteLabel = 1106;
    static constexpr int kRemoteStartBox = 1107;  // hidden
    static constexpr int kPortLabel = 1108;       // hidden
    static constexpr int kMaxEditChars = kNumberEditChars;

    static constexpr int kMsgRange = kMsgOutOfRange;
    static constexpr int kMsgSpecifyWeekday = 7006;
    static constexpr int kTextStartDate = 8200;

    using Clock = std::function<int64_t()>;

    CAutoScheduleModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index);
    ~CAutoScheduleModel() override;

    // The current time (seconds since 1970); tests fix it. Empty: the system clock.
    void SetClock(Clock clock);
    // How the date button opens the date dialog (not owned; nullptr: the button does nothing).
    void SetDateDialogRunner(IDateDialogRunner* runner) { date_runner_ = runner; }

    // IAutoPageModel.
    void Load(const CAutoCommParam& setting) override;
    // The ranges in their order whatever the cycle (7003 with the bounds), then a weekday
    // (7006); the first failure shows its one message and asks the page to focus its control.
    bool Validate() override;
    // The values into the setting. StartTime is today (local) at the entered hour and minute;
    // a number field whose text is no whole number leaves the setting's value as it was (only
    // reachable without a check, as in service mode).
    void Collect(CAutoCommParam& setting) override;

    const ScheduleFields& fields() const { return fields_; }
    const QString& EditText(ScheduleEdit edit) const { return fields_.edits[edit]; }
    // The button's caption: the start day in format 8200.
    QString DateButtonText() const;
    // Whether the control of that id takes input now: 1117 off disables the radios and every
    // cycle control; on, the radios and the controls of the chosen cycle are enabled. The time
    // and the hidden external-start controls are always enabled.
    bool IsEnabled(int control_id) const;

    // The controls; each change marks the settings modified.
    void SetEnable(bool on);
    void SetCycle(int cycle);
    // A click on weekday box `weekday` (0 Sunday ... 6 Saturday). Unchecking the last one
    // shows 7006 and leaves it checked; false then.
    bool SetWeekday(int weekday, bool on);
    // Typed text, cut to five characters.
    void SetEditText(ScheduleEdit edit, const QString& text);
    // An arrow of the edit's spin (delta +1 or -1): the number clamped into the range; a text
    // that is no whole number becomes the lower bound.
    void Step(ScheduleEdit edit, int delta);
    void SetRemoteStart(bool on);
    // 1089: the date dialog on the chosen day; OK takes its day.
    void OnDateButton();

  signals:
    // Values or enabling changed: the page shows them again.
    void changed();
    // A check failed on this control: the page gives it the focus.
    void focusControl(int control_id);

  private:
    int64_t Now() const;
    void Modified();

    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    int index_;
    Clock clock_;
    IDateDialogRunner* date_runner_ = nullptr;
    ScheduleFields fields_;
};

}  // namespace hxr::transfer
