// The serving side of both tools: wait for a call, serve the session, and again, until a signal
// (or after one session with --once).
#pragma once

#include <hxcomm_records.h>

#include <cstdint>
#include <string>

#include "linkengine/session/comm_server.h"
#include "tools/common/signal_watch.h"

namespace hxtools {

struct ServeConfig {
    // Longest wait for a call; without a limit the wait goes on until a signal.
    uint32_t call_wait = 0;
    bool call_wait_limited = false;
    uint32_t timeout = 30;  // every wait inside a session
    bool once = false;
    std::string tool;  // prefix of the report lines ("hxrlink")
    std::string peer;  // what the other side is called in them ("terminal", "PC")
};

// Serves on `server` (transport, folders and log already set). Each session's start and end go
// to standard error. Returns HXCOMM_OK after a signal; with `once`, the session's result; else
// the failure that ended the listening (HXCOMM_TIMEOUT when a limited wait for a call ran out).
// A call that breaks off before its session began (link down, not connected) is reported and
// the next one awaited.
HXCOMM_RESULT ServeLoop(CommServer& server, const ServeConfig& config, SignalWatch& signals);

}  // namespace hxtools
