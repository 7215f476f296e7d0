// The plug-in's Qt GUI thread. The agents run their own message loop on their main thread, so
// the widgets live on a thread of the plug-in that runs Qt's event loop; other threads post work
// to it and never wait for it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace hxrqt {

// Starts the thread and its application once per process, on the platform the environment asks
// for. False (with the reason) when no window system came up or it did not answer in time.
bool StartGuiThread(std::string* why);

// Runs fn on the GUI thread later, in posting order; dropped once the thread has ended.
void PostToGui(std::function<void()> fn);

// Runs fn on the GUI thread and waits for it, at most limit; false when it has not run by then
// (it may still run later) or cannot run at all.
bool RunOnGui(std::function<void()> fn, std::chrono::milliseconds limit);

}  // namespace hxrqt
