#include "transfer/screens/auto/commands_page.h"

#include "transfer/screens/model/auto_commands_model.h"

namespace hxr::transfer {

CAutoSelFileDlg::CAutoSelFileDlg(CAutoSelFileModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {}

}  // namespace hxr::transfer
