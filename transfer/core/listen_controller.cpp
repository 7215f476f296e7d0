/*
 * Turns the listen block into a run's set-up and starts the listening workers. Start refuses while
 * workers exist and only reports the state, because Fill would otherwise rewrite parameters and
 * destinations under a run in progress. Each start fills again, so changes to the block take
 * effect at the next run.
 */
#include "transfer/core/listen_controller.h"

#include "transfer/core/block_run_setup.h"

namespace hxr::transfer {

CListenController::CListenController(CParamData& data, IViewState* view, ILinkLibrary& library,
                                     Sleeper sleeper)
    : CFileTransManagerBase(view, library, std::move(sleeper)), data_(data) {}

void CListenController::Fill() {
    const CListenCommParam& block = data_.listen;
    // Comes first so that the fixed values below have the last word.
    FillFromBlock(*this, block, data_.system_param);
    RunParams& p = params();
    p.name = QStringLiteral("Listen");
    p.notify_message = kFirstNotifyMessage;
    p.retry_count = 3;
    p.stop_on_error = 1;
    p.compressed = 0;
    if (block.modem_mode_enable == 1) {
        for (TransDestination& d : destinations()) {
            if (d.ht.cradle_type == kCradleCom) d.ht.cradle_type = kCradleModemListen;
        }
    }
    TransCommandList& list = command_list();
    // A listen run begins with no commands of its own.
    list.commands.clear();
    list.auto_execute = 0;
    list.passive_listen = block.socket_server_mode == 1 ? 1 : 0;
}

bool CListenController::Start() {
    if (HasWorkers()) {
        ReportState();
        return false;
    }
    Fill();
    StartListen();
    return HasWorkers();
}

}  // namespace hxr::transfer
