// The installer's command line, for machines without a display:
//   HxrServiceSetup install [--name N] [--manual] [--start] [--root DIR]
//   HxrServiceSetup uninstall [--name N] [--purge] [--root DIR]
//   HxrServiceSetup --help
// Messages 2, 4 and 5 go to standard output; 1 and 3 to standard error with one reason line.
#pragma once

#include <QStringList>

#include "service/setup/setup_run.h"

namespace hxr::setup {

// `args` without the program name. Returns the exit status: 0 done, 1 failed, 2 usage,
// 3 already installed / not installed, 4 needs root.
int RunCommandLine(const QStringList& args, const CommandRunner& run = RunCommand);

// Prints the usage text (63203) to standard error, or to standard output when asked for.
void PrintUsage(bool asked);

}  // namespace hxr::setup
