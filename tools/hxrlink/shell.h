// hxrlink's interactive shell: one connection, a prompt, the batch file's commands and a few of
// its own (cd, pwd, lcd, lls, help, quit), with line editing, history and completion of terminal
// names on a terminal (libedit); without a terminal it reads plain lines. End of input quits. On a
// terminal Ctrl-C (SIGINT) cancels the running command, or drops the line being typed, and the
// shell goes on; SIGTERM, and any signal without a terminal, ends the shell after the running
// command is cancelled.
#pragma once

#include <hxcomm.h>

#include <string>

#include "tools/common/signal_watch.h"
#include "tools/common/tool_options.h"
#include "tools/hxrlink/api_session.h"
#include "tools/hxrlink/command_runner.h"

namespace hxlink {

// The first failure of the link itself (the link went down); HXCOMM_OK when the shell ended
// with the link still up, whatever single commands failed.
HXCOMM_RESULT RunShell(CommandRunner& runner, ApiSession& session,
                       const hxtools::ToolOptions& options, const std::string& port_label,
                       hxtools::SignalWatch& signals);

}  // namespace hxlink
