// Loading the progress window's toolkit plug-in. The engine never links a toolkit: a plug-in
// module registers its view factory from its entry point. Callers load it only when a window is
// wanted and a display is there, so a process without one never maps a toolkit library.
#pragma once

#include <string>
#include <vector>

// Entry point a plug-in module exports: registers its factory and returns non-zero on success.
using ProgressPluginInit = int (*)();
inline constexpr const char* kProgressPluginEntry = "hxr_progress_plugin_init";
// Optional second entry point: why the first one refused (a text kept by the module).
using ProgressPluginRefusal = const char* (*)();
inline constexpr const char* kProgressPluginRefusalEntry = "hxr_progress_plugin_refusal";
// The Qt Widgets view, built beside the agents and the engine.
inline constexpr const char* kProgressPluginFile = "libHxrProgressQt.so";

// Loads the module at path and calls its entry point. False when it cannot be loaded, lacks the
// entry point, or the entry point refuses; *error (when given) then says which. A module whose
// entry point ran stays loaded even when it refused: it may have started threads.
bool LoadProgressPlugin(const char* path, std::string* error = nullptr);

// A window can appear: DISPLAY or WAYLAND_DISPLAY is set, or QT_QPA_PLATFORM names the
// toolkit's platform (tests run with "offscreen").
bool DisplayAvailable();

// Where the plug-in is looked for, in order: the running program's folder, then the folder of
// libHxrLinkEngine.so (one entry when they are the same).
std::vector<std::string> ProgressPluginCandidates();

enum class PluginLoad {
    kLoaded,     // the factory is registered
    kNoDisplay,  // nothing was tried
    kFailed,     // detail says why
};
struct PluginLoadResult {
    PluginLoad state = PluginLoad::kNoDisplay;
    std::string detail;
};

// Loads the plug-in from the first candidate that exists, at most once per process (later calls
// return the first result); without a display nothing is loaded.
PluginLoadResult LoadProgressWindowPlugin();
