// Page 136 of the automatic screens, on its model.
#pragma once

#include <QWidget>

namespace hxr::transfer {

class CAutoScheduleModel;

class CAutoScheduleDlg : public QWidget {
    Q_OBJECT

  public:
    CAutoScheduleDlg(CAutoScheduleModel& model, QWidget* parent);
    CAutoScheduleModel& model() { return model_; }

  private:
    CAutoScheduleModel& model_;
};

}  // namespace hxr::transfer
