/*
 * Joins a DestinationPart to the page's model: the constructor builds the part and fills it once,
 * then each changed signal refreshes the part and repaints the page.
 */
#include "transfer/screens/auto/destinations_page.h"

#include "transfer/screens/model/auto_destinations_model.h"

namespace hxr::transfer {

CAutoSetCommDlg::CAutoSetCommDlg(CAutoSetCommModel& model, QWidget* parent)
    : ColoringScreen(parent),
      model_(model),
      part_(new DestinationPart(model.part(), this, kDialogId, kPartOrigin, true)) {
    setObjectName(QString::number(kDialogId));
    resize(kPageSize);
    connect(&model_, &CAutoSetCommModel::changed, this, &CAutoSetCommDlg::Refresh);
    Refresh();
}

void CAutoSetCommDlg::Refresh() {
    part_->Refresh();
    update();
}

}  // namespace hxr::transfer
