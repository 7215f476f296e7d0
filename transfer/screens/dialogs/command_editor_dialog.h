// The command editor's window (dialog 144) over a CInputFileNameDlgModel: the type drop-down,
// the name edits the type shows, the direction arrow and the browse button.
#pragma once

#include <QDialog>

#include "transfer/screens/model/command_editor_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hxr::transfer {

class CInputFileNameDlg : public QDialog {
    Q_OBJECT

  public:
    CInputFileNameDlg(CInputFileNameDlgModel& model, QWidget* owner);

    void accept() override;

  private:
    void ReadControls();
    void ShowFields();
    void ApplyType();
    void Browse();

    CInputFileNameDlgModel& model_;
    QComboBox* type_;
    QLabel* terminal_label_;
    QLineEdit* terminal_;
    QLabel* pc_label_;
    QLineEdit* pc_;
    QLabel* new_label_;
    QLineEdit* new_name_;
    QLabel* arrow_;
    QPushButton* browse_;
};

class QtCommandEditorRunner : public ICommandEditorRunner {
  public:
    explicit QtCommandEditorRunner(QWidget* owner) : owner_(owner) {}
    bool Run(CInputFileNameDlgModel& model) override;

  private:
    QWidget* owner_;
};

}  // namespace hxr::transfer
