// Where a received file comes from and where it goes: the listen run's storage jobs and the
// receives of a command list. Names come from the terminal (or the command list) and are
// resolved below their folders with the confined path mapping: they may carry "\" or "/",
// a drive or ".." that stays inside, but never leave the temp or the receive folder.
#pragma once

#include <QString>

#include "transfer/core/file_cmd.h"
#include "transfer/core/storage_notice.h"
#include "transfer/core/storage_store.h"
#include "transfer/core/trans_destination.h"

namespace hxr::transfer {

// One file a terminal sent during a listen run, as the library reported it.
struct StorageJob {
    TransDestination destination;  // receive folder, subfolder flag, policy, temp folder, terminal
    QString file_name;             // relative to the destination's temp folder
};

// The terminal's name as one folder entry ("" for none): separators and control characters
// become "_", a name of only dots becomes "_".
QString TerminalFolderName(const QString& term_name);

// Source: the temp folder + the name. Target: the receive folder, then the terminal's folder when
// the receive-subfolder flag is set, then the name.
StoreRequest ListenJobRequest(const StorageJob& job);
// Source: the temp folder + the local name. Target: the receive folder (which already holds the
// terminal folder and the local name's folder part) + the local name's last component.
StoreRequest CommandReceiveRequest(const CFileCmd& cmd);

StoreResult StoreListenJob(const StorageJob& job, NoticeSink* owner);
// The store's system error goes into cmd.error_code.
StoreResult StoreCommandReceive(CFileCmd& cmd, NoticeSink* owner);

}  // namespace hxr::transfer
