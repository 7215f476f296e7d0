// Page 136 of the automatic screens: when the setting runs. The widget shows what its model
// holds, hands it every input and follows its enabling; all rules live in the model.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "transfer/screens/elements/coloring_screen.h"
#include "transfer/screens/model/auto_schedule_model.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hxr::transfer {

class BuddySpin;
class QtDateDialogRunner;

class CAutoScheduleDlg : public ColoringScreen {
    Q_OBJECT

  public:
    // The room the controls take (the page is placed and sized by its screen).
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 266;

    // The model outlives the page.
    CAutoScheduleDlg(CAutoScheduleModel& model, QWidget* parent);
    ~CAutoScheduleDlg() override;

    CAutoScheduleModel& model() { return model_; }
    // Shows the model's values and enabling.
    void Refresh();

    QLineEdit& edit(ScheduleEdit which) { return *edits_[which]; }
    BuddySpin& spin(ScheduleEdit which) { return *spins_[which]; }

  private:
    void BuildCycles();
    void BuildEdits();
    void Focus(int control_id);

    CAutoScheduleModel& model_;
    std::unique_ptr<QtDateDialogRunner> date_runner_;
    QCheckBox* enable_ = nullptr;
    std::array<QRadioButton*, 4> cycles_{};
    std::array<QCheckBox*, 7> weekdays_{};
    std::array<QLineEdit*, kScheduleEditCount> edits_{};
    std::array<BuddySpin*, kScheduleEditCount> spins_{};
    QPushButton* date_ = nullptr;
    QCheckBox* remote_start_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace hxr::transfer
