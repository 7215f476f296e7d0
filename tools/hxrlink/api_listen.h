// hxrlink listen through the C interface: the listener agent waits for terminals and serves
// them; this side reports each session from the agent's notifications and keeps listening until
// a signal, --once, or a limited wait for a call that ran out.
#pragma once

#include <hxcomm.h>

#include <string>

#include "tools/common/signal_watch.h"
#include "tools/common/tool_options.h"

namespace hxlink {

// Listens on `ht`; port_label names the port in the first report line. Returns HXCOMM_OK after
// a signal; with --once the session's result; else the failure that ended the listening.
HXCOMM_RESULT ListenThroughAgent(const HXCOMM_HTInfo& ht, const std::string& port_label,
                                 const hxtools::ToolOptions& options,
                                 hxtools::SignalWatch& signals);

}  // namespace hxlink
