// The date dialog's window (143): month calendar 1131 over a CInputDateDlgModel.
#pragma once

#include <QDialog>

#include "transfer/screens/model/date_dialog_model.h"

class QCalendarWidget;

namespace hxr::transfer {

class CInputDateDlg : public QDialog {
    Q_OBJECT

  public:
    CInputDateDlg(CInputDateDlgModel& model, QWidget* owner);

    void accept() override;

  private:
    // Held by reference: the model must outlive the window, which Run ensures by keeping the
    // window local to the call.
    CInputDateDlgModel& model_;
    // A child of the dialog, deleted with it by Qt.
    QCalendarWidget* calendar_;
};

class QtDateDialogRunner : public IDateDialogRunner {
  public:
    explicit QtDateDialogRunner(QWidget* owner) : owner_(owner) {}
    bool Run(CInputDateDlgModel& model) override;

  private:
    // Not owned; it becomes the parent of each dialog and must still exist when Run is called.
    QWidget* owner_;
};

}  // namespace hxr::transfer
