// The service's instance ("-d"): the view and its controllers, scheduler, remote listeners and
// log on a QCoreApplication, with no window and no Qt GUI library. Texts that would be shown go
// to standard error; WM_CLOSE to the frame, SIGTERM and SIGINT close it in order.
#pragma once

namespace hxr::transfer::app {

// Service mode is already set. Returns the exit status.
int RunServiceHost(int argc, char** argv);

}  // namespace hxr::transfer::app
