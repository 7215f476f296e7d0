/*
 * Keeps the settings together with their file path; loading and a successful full save both clear
 * the modified flag.
 */
#include "transfer/screens/model/transfer_doc.h"

namespace hxr::transfer {

CHxrTransferDoc::CHxrTransferDoc(QString settings_path) : path_(std::move(settings_path)) {}

ParamLoadReport CHxrTransferDoc::Load(const ParamLoadOptions& options) {
    ParamLoadReport report = data_.LoadAll(path_, options);
    modified_ = false;
    return report;
}

ParamSaveResult CHxrTransferDoc::Save() {
    ParamSaveResult result = data_.SaveAll(path_);
    // After a failed write the flag stays as it was, so unsaved changes are still known.
    if (result.ok()) modified_ = false;
    return result;
}

ParamSaveResult CHxrTransferDoc::SaveSection(const char* section) {
    return data_.SaveSection(path_, section);
}

}  // namespace hxr::transfer
