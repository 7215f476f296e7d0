// hxrlink's interactive shell: one connection, a prompt, the batch file's commands and a few of
// its own (cd, pwd, lcd, lls, help, quit), with line editing, history and completion of terminal
// names on a terminal (libedit); without a terminal it reads plain lines. End of input quits, a
// signal ends the shell after the running command is cancelled.
#pragma once

#include <hxcomm.h>

#include <string>

#include "tools/common/tool_options.h"
#include "tools/hxrlink/api_session.h"
#include "tools/hxrlink/command_runner.h"

namespace hxlink {

// The first failure of the link itself (the link went down); HXCOMM_OK when the shell ended
// with the link still up, whatever single commands failed.
HXCOMM_RESULT RunShell(CommandRunner& runner, ApiSession& session,
                       const hxtools::ToolOptions& options, const std::string& port_label);

}  // namespace hxlink
