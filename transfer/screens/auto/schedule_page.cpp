#include "transfer/screens/auto/schedule_page.h"

#include "transfer/screens/model/auto_schedule_model.h"

namespace hxr::transfer {

CAutoScheduleDlg::CAutoScheduleDlg(CAutoScheduleModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {}

}  // namespace hxr::transfer
