#include "transfer/screens/model/auto_schedule_model.h"

#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {

CAutoScheduleModel::CAutoScheduleModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index)
    : doc_(doc), view_(view), index_(index) {}

CAutoScheduleModel::~CAutoScheduleModel() = default;

void CAutoScheduleModel::Load(const CAutoCommParam&) {}

bool CAutoScheduleModel::Validate() {
    return true;
}

void CAutoScheduleModel::Collect(CAutoCommParam&) {}

}  // namespace hxr::transfer
