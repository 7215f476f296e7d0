// The send-to-folder dialog's window: edit 1119 and the buttons 送信 (1) and キャンセル (2) over
// a CSelectDirDlgModel, which decides; the window closes when the model finishes.
#pragma once

#include <QDialog>

#include "transfer/screens/model/send_folder_dialog_model.h"

class QLineEdit;

namespace hxr::transfer {

class CSelectDirDlg : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kDialogId = 183;
    static constexpr int kFolderEditId = 1119;

    CSelectDirDlg(CSelectDirDlgModel& model, QWidget* owner);

    void reject() override;

  private:
    CSelectDirDlgModel& model_;
    QLineEdit* folder_;
};

// Runs the dialog modally over the screen that asks.
class QtSendFolderDialogRunner : public ISendFolderDialogRunner {
  public:
    explicit QtSendFolderDialogRunner(QWidget* owner) : owner_(owner) {}
    int Run(CSelectDirDlgModel& model) override;

  private:
    QWidget* owner_;
};

}  // namespace hxr::transfer
