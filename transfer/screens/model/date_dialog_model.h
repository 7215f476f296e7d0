// The date dialog (143): the start day of an every-N-days schedule, picked on a calendar that
// reaches a year either side of now.
#pragma once

#include <QDate>
#include <cstdint>

namespace hxr::transfer {

class CInputDateDlgModel {
  public:
    static constexpr int kDialogId = 143;
    static constexpr int kCalendarId = 1131;
    // How far the calendar reaches either side of now (seconds).
    static constexpr int64_t kReachSeconds = 31536000;

    // `stored`: the date-time the dialog starts on; `now`: the current time (seconds since 1970).
    CInputDateDlgModel(int64_t stored, int64_t now);

    QDate minimum() const { return minimum_; }
    QDate maximum() const { return maximum_; }
    QDate selected() const { return selected_; }
    // Keeps the day within the calendar's range.
    void Select(const QDate& day);

    // The chosen day at 00:00:00 local time (seconds since 1970); 0 for a year before 1900.
    int64_t Result() const;

  private:
    QDate minimum_;
    QDate maximum_;
    QDate selected_;
};

// How a screen model opens the dialog: the widgets run it modally, tests with a stand-in. True
// when the user left it with OK.
class IDateDialogRunner {
  public:
    virtual ~IDateDialogRunner() = default;
    virtual bool Run(CInputDateDlgModel& model) = 0;
};

// The local date of an instant.
QDate LocalDate(int64_t t);

}  // namespace hxr::transfer
