// One install or uninstall as the dialog and the command line both run it: look at the target,
// plan, refuse or carry out, and show the installer's messages.
#pragma once

#include <QString>
#include <functional>

#include "service/setup/setup_plan.h"
#include "service/setup/setup_run.h"

namespace hxr::setup {

// Shows message `number` (1-5); `reason` is one line saying why, for the failure messages.
using MessageSink = std::function<void(int number, const QString& reason)>;

// Runs the request (its display name and description are filled from the texts) and returns
// the exit status: 0 done, 1 failed, 3 in use / not installed, 4 needs root. Uninstall shows
// message 5 first.
int RunSetup(Request request, const MessageSink& show, const CommandRunner& run = RunCommand);

// The installer's own folder, where the service program must be.
QString InstallerFolder();

}  // namespace hxr::setup
