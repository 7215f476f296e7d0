#include "transfer/screens/model/auto_destinations_model.h"

#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {

CAutoSetCommModel::CAutoSetCommModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index)
    : doc_(doc), view_(view), index_(index) {}

CAutoSetCommModel::~CAutoSetCommModel() = default;

void CAutoSetCommModel::Load(const CAutoCommParam&) {}

bool CAutoSetCommModel::Validate() {
    return true;
}

void CAutoSetCommModel::Collect(CAutoCommParam&) {}

}  // namespace hxr::transfer
