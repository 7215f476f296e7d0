// Page 138 of the automatic screens, on its model.
#pragma once

#include <QWidget>

namespace hxr::transfer {

class CAutoSelFileModel;

class CAutoSelFileDlg : public QWidget {
    Q_OBJECT

  public:
    CAutoSelFileDlg(CAutoSelFileModel& model, QWidget* parent);
    CAutoSelFileModel& model() { return model_; }

  private:
    CAutoSelFileModel& model_;
};

}  // namespace hxr::transfer
