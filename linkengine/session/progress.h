// The process-wide progress callback of file transfers.
#pragma once

#include "linkengine/session/records.h"

using ProgressCallback = void (*)(HXCOMM_TransProgress);

// Keeps one callback for the process (null removes it).
void RegistCallback(ProgressCallback callback);
// Hands a copy of the record to the callback, when one is registered.
void ReportProgress(const HXCOMM_TransProgress& progress);
