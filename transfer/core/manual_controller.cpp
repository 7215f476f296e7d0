/*
 * Turns the manual block into a run's set-up and starts the connecting workers. Start does nothing
 * but report the state while workers exist, so the set-up never changes under a run.
 */
#include "transfer/core/manual_controller.h"

#include "transfer/core/block_run_setup.h"

namespace hxr::transfer {

CManualController::CManualController(CParamData& data, IViewState* view, ILinkLibrary& library,
                                     Sleeper sleeper)
    : CFileTransManagerBase(view, library, std::move(sleeper)), data_(data) {}

void CManualController::Fill() {
    const CManualCommParam& block = data_.manual;
    FillFromBlock(*this, block, data_.system_param);
    RunParams& p = params();
    p.name = QStringLiteral("Manual");
    // Retry count and stop rule come from the block here, where a listen run fixes both.
    p.retry_count = block.retry_count;
    p.stop_on_error = block.stop_on_err;
    p.compressed = 0;
    TransCommandList& list = command_list();
    list.auto_execute = 0;
    list.passive_listen = 0;
}

bool CManualController::Start() {
    if (HasWorkers()) {
        ReportState();
        return false;
    }
    Fill();
    StartConnect();
    return HasWorkers();
}

}  // namespace hxr::transfer
