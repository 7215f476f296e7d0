#include "tools/engine_common/progress_hook.h"

#include "linkengine/session/progress.h"
#include "tools/common/progress_display.h"

namespace hxtools {

namespace {

void OnProgress(HXCOMM_TransProgress p) {
    ShowProgress(p);
}

}  // namespace

ProgressDisplay::ProgressDisplay() : active_(ProgressWanted()) {
    if (active_) RegistCallback(&OnProgress);
}

ProgressDisplay::~ProgressDisplay() {
    if (active_) RegistCallback(nullptr);
}

}  // namespace hxtools
