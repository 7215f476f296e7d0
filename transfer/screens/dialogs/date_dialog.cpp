/*
 * Lets the user pick one date from a month calendar in a modal window. The model supplies the
 * allowed range and the starting date, and gets the chosen date back when OK is pressed.
 * Cancelling closes the window without writing to the model, so the runner's result tells the
 * caller whether the selection is new.
 */
#include "transfer/screens/dialogs/date_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/dialog_window.h"

namespace hxr::transfer {
namespace {
constexpr int kOkText = 63090;
constexpr int kCancelText = 63091;
}  // namespace

CInputDateDlg::CInputDateDlg(CInputDateDlgModel& model, QWidget* owner)
    : QDialog(owner), model_(model), calendar_(new QCalendarWidget(this)) {
    SetUpDialogWindow(*this, CInputDateDlgModel::kDialogId, ApplicationTitle());

    SetControlId(calendar_, CInputDateDlgModel::kCalendarId, ApplicationTitle());
    // The range is set before the selection, so the starting date is placed within the model's
    // limits and not within the calendar's defaults.
    calendar_->setDateRange(model_.minimum(), model_.maximum());
    calendar_->setSelectedDate(model_.selected());
    calendar_->setGridVisible(true);

    auto* ok = new QPushButton(Text(kOkText), this);
    SetControlId(ok, 1, ok->text());
    ok->setDefault(true);
    auto* cancel = new QPushButton(Text(kCancelText), this);
    SetControlId(cancel, 2, cancel->text());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(calendar_);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CInputDateDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CInputDateDlg::reject);
}

void CInputDateDlg::accept() {
    // The date is stored before the base class ends the modal loop, so it is in the model by the
    // time Run returns true.
    model_.Select(calendar_->selectedDate());
    QDialog::accept();
}

bool QtDateDialogRunner::Run(CInputDateDlgModel& model) {
    CInputDateDlg dialog(model, owner_);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace hxr::transfer
