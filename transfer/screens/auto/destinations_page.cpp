#include "transfer/screens/auto/destinations_page.h"

#include "transfer/screens/model/auto_destinations_model.h"

namespace hxr::transfer {

CAutoSetCommDlg::CAutoSetCommDlg(CAutoSetCommModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {}

}  // namespace hxr::transfer
