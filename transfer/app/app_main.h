// The program's entry, shared by HxrTransfer and HxrTransferDesktop: the language, the command
// line, then the service host ("-d") or the interactive program.
#pragma once

namespace hxr::transfer::app {

// Runs the interactive program in this process (language and arguments already handled).
using DesktopHost = int (*)(int argc, char** argv);

// `desktop` null: an interactive start is handed to HxrTransferDesktop beside this program
// (exec, so the process stays the same).
int RunApplication(int argc, char** argv, DesktopHost desktop);

// True when some display is named (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set and not
// empty): a GUI application can start.
bool DisplayNamed();

}  // namespace hxr::transfer::app
