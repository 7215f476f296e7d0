// The detail settings dialog (189): the general and listening options as check boxes, Save and
// Cancel. Every click goes to the model; Save writes through it only when something changed.
// Enter does nothing, so a stray key press never saves.
#pragma once

#include <QDialog>
#include <array>

#include "transfer/screens/model/detail_dialog_model.h"

class QCheckBox;

namespace hxr::transfer {

class CDetailDialog : public QDialog {
    Q_OBJECT

  public:
    CDetailDialog(CDetailDialogModel& model, QWidget* owner);

    QCheckBox& box(int option) { return *boxes_[static_cast<size_t>(option)]; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    CDetailDialogModel& model_;
    std::array<QCheckBox*, CDetailDialogModel::kOptionCount> boxes_{};
};

}  // namespace hxr::transfer
