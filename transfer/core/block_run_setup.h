// What every concrete controller takes from its parameter block before a run: folders, the
// subfolder flags, the same-name policy and the destinations, with the system parameters.
#pragma once

#include "transfer/core/file_trans_manager.h"
#include "transfer/core/param_blocks.h"
#include "transfer/core/param_system.h"

namespace hxr::transfer {

// A folder with a trailing separator ("" stays "").
QString WithTrailingSeparator(const QString& folder);

// Fills the controller's run parameters and destination list from the block and the system
// parameters; retry count, stop-on-error and compression are left to the caller.
void FillFromBlock(CFileTransManagerBase& controller, const CCommonParam& block,
                   const CSystemParam& system);

}  // namespace hxr::transfer
