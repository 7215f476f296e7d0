#include "transfer/screens/model/auto_destinations_model.h"

#include <algorithm>

#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {

CAutoSetCommModel::CAutoSetCommModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index)
    : doc_(doc),
      index_(std::clamp(index, 0, 1)),
      part_(doc, view,
            [this]() -> const std::vector<TransDestination>& { return setting().destinations; }) {
    part_.SetSubfolderHook([this](CDestinationPartModel::Folder which, bool on) {
        int& live = which == CDestinationPartModel::kReceiveFolder ? setting().exist_sub_recv_dir
                                                                   : setting().exist_sub_send_dir;
        live = on ? 1 : 0;
    });
    connect(&part_, &CDestinationPartModel::changed, this, &CAutoSetCommModel::changed);
}

CAutoSetCommModel::~CAutoSetCommModel() = default;

CAutoCommParam& CAutoSetCommModel::setting() {
    return doc_.data().auto_comm[static_cast<size_t>(index_)];
}

void CAutoSetCommModel::Load(const CAutoCommParam& setting) {
    part_.Load(setting);
}

bool CAutoSetCommModel::Validate() {
    return part_.Validate();
}

void CAutoSetCommModel::Collect(CAutoCommParam& setting) {
    part_.Collect(setting);
}

}  // namespace hxr::transfer
