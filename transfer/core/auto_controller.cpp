#include "transfer/core/auto_controller.h"

#include "transfer/core/block_run_setup.h"

namespace hxr::transfer {

CAutoController::CAutoController(CParamData& data, int index, IViewState* view,
                                 ILinkLibrary& library, Sleeper sleeper)
    : CFileTransManagerBase(view, library, std::move(sleeper)),
      data_(data),
      index_(index == 1 ? 1 : 0) {}

void CAutoController::Fill() {
    const CAutoCommParam& block = data_.auto_comm[static_cast<std::size_t>(index_)];
    FillFromBlock(*this, block, data_.system_param);
    RunParams& p = params();
    p.name = QStringLiteral("Auto%1").arg(index_ + 1);
    p.retry_count = block.retry_count;
    p.stop_on_error = block.stop_on_err;
    p.compressed = block.is_compressed;
    TransCommandList& list = command_list();
    list.commands = block.commands;
    for (CFileCmd& cmd : list.commands) {
        cmd.recv_dir = p.recv_folder;
        cmd.same_file_policy = block.same_file_policy;
    }
    list.auto_execute = 1;
    list.passive_listen = 0;
}

bool CAutoController::StartRun() {
    if (HasWorkers()) {
        ReportState();
        return false;
    }
    Fill();
    StartConnect();
    return HasWorkers();
}

void AutoRunStarter::StartAutoRun(int index) {
    if (index == 0 || index == 1) controllers_[static_cast<std::size_t>(index)]->StartRun();
}

}  // namespace hxr::transfer
