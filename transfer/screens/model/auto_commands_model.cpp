#include "transfer/screens/model/auto_commands_model.h"

#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {

CAutoSelFileModel::CAutoSelFileModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index)
    : doc_(doc), view_(view), index_(index) {}

CAutoSelFileModel::~CAutoSelFileModel() = default;

void CAutoSelFileModel::Load(const CAutoCommParam&) {}

bool CAutoSelFileModel::Validate() {
    return true;
}

void CAutoSelFileModel::Collect(CAutoCommParam&) {}

}  // namespace hxr::transfer
