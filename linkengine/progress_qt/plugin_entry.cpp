// The plug-in's entry points: the first starts the GUI thread and registers the Qt view with the
// engine; the second says why the first refused.
#include <string>

#include "linkengine/progress_qt/gui_thread.h"
#include "linkengine/progress_qt/qt_progress_view.h"

namespace {
std::string g_refusal;
}  // namespace

extern "C" __attribute__((visibility("default"))) int hxr_progress_plugin_init() {
    if (!hxrqt::StartGuiThread(&g_refusal)) return 0;
    SetProgressViewFactory(&hxrqt::MakeQtProgressView);
    return 1;
}

extern "C" __attribute__((visibility("default"))) const char* hxr_progress_plugin_refusal() {
    return g_refusal.c_str();
}
