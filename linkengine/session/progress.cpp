#include "linkengine/session/progress.h"

#include <atomic>

namespace {
std::atomic<ProgressCallback> g_callback{nullptr};
}

void RegistCallback(ProgressCallback callback) {
    g_callback = callback;
}

void ReportProgress(const HXCOMM_TransProgress& progress) {
    if (ProgressCallback cb = g_callback.load()) cb(progress);
}
