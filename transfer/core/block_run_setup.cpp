#include "transfer/core/block_run_setup.h"

namespace hxr::transfer {

QString WithTrailingSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\')) return folder;
    return folder + u'/';
}

void FillFromBlock(CFileTransManagerBase& controller, const CCommonParam& block,
                   const CSystemParam& system) {
    RunParams& p = controller.params();
    p.send_folder = WithTrailingSeparator(block.send_dir);
    p.recv_folder = WithTrailingSeparator(block.recv_dir);
    p.send_subfolder = block.exist_sub_send_dir;
    p.recv_subfolder = block.exist_sub_recv_dir;
    p.same_file_policy = block.same_file_policy;
    controller.destinations() = block.destinations;
    for (TransDestination& d : controller.destinations())
        d.same_file_policy = block.same_file_policy;
    controller.CopySystemParams(system);
}

}  // namespace hxr::transfer
