// Page 137 of the automatic screens, on its model.
#pragma once

#include <QWidget>

namespace hxr::transfer {

class CAutoSetCommModel;

class CAutoSetCommDlg : public QWidget {
    Q_OBJECT

  public:
    CAutoSetCommDlg(CAutoSetCommModel& model, QWidget* parent);
    CAutoSetCommModel& model() { return model_; }

  private:
    CAutoSetCommModel& model_;
};

}  // namespace hxr::transfer
