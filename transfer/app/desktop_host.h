// The interactive program: a QApplication, the main window over the view, the platform frame
// for the handover and for close requests from other processes. SIGTERM, SIGINT and the end of
// the desktop session end the session (communication stopped without asking, then closed).
#pragma once

namespace hxr::transfer::app {

int RunDesktopHost(int argc, char** argv);

}  // namespace hxr::transfer::app
