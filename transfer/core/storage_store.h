// Moves one received file from a worker's temp folder into its target under the same-name
// policy, falling back to a rescue folder, so that the data always ends in the target, a rescue
// folder, or (with a notice) the temp folder. Every store in the process runs under one lock;
// new names are created exclusively, so other processes never pick the same one either.
#pragma once

#include <QString>

#include "transfer/core/storage_notice.h"

namespace hxr::transfer {

// The same-name policy (GetSameFile). Any other value stores as kSameFileNewName.
enum SameFilePolicy : int {
    kSameFileAppend = 0,     // append to the file of that name (made when absent)
    kSameFileNewName = 1,    // store under the first free "~n" name
    kSameFileOverwrite = 2,  // replace the file: a complete copy is renamed over it
};

struct StoreResult {
    bool stored = false;  // the data reached the target
    int error = 0;        // the last system error (plat::SysError) of the store, 0 when none
};

// A store whose paths were already checked. A refused path (nonzero error) keeps its text for
// the log: a refused source is not read, a refused target sends the file to a rescue folder.
struct StoreRequest {
    QString source;
    int source_refused = 0;
    QString target;
    int target_refused = 0;
    int policy = kSameFileAppend;
};

// Source and target are local paths ("\" also separates). The target's folder is made when
// missing; a target name that exists without case counts as that file. owner receives the
// notice when the file ends outside the target (none in service mode).
StoreResult StoreReceivedFile(const QString& source, const QString& target, int policy,
                              NoticeSink* owner);
StoreResult StoreReceivedFile(const StoreRequest& request, NoticeSink* owner);

}  // namespace hxr::transfer
