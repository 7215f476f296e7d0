// hxrlink's command runner: one handle of the C interface (so the link runs in its own agent
// process), driven with window notifications on the main thread, with the file commands of
// client_commands run on it.
#pragma once

#include <hxcomm.h>

#include <cstdio>
#include <string>

#include "tools/common/client_commands.h"
#include "tools/common/signal_watch.h"
#include "tools/common/tool_options.h"
#include "tools/hxrlink/api_events.h"

namespace hxlink {

class ApiSession {
  public:
    // Listings and the terminal's name go to `out`. A signal cancels the running request.
    ApiSession(const hxtools::ToolOptions& options, hxtools::SignalWatch& signals, std::FILE* out);
    ~ApiSession();
    ApiSession(const ApiSession&) = delete;
    ApiSession& operator=(const ApiSession&) = delete;

    // Makes the handle for `ht` and connects.
    HXCOMM_RESULT Open(const HXCOMM_HTInfo& ht);
    HXCOMM_RESULT Run(const hxtools::Command& command);
    // Disconnects (unless a stop or a signal ended the session) and closes the handle, which
    // ends the agent.
    HXCOMM_RESULT Close();

  private:
    // The end of a request: `queued` when it was refused at once, else the value of its event
    // `code`. A signal cancels it; an agent that stays silent far past the timeout fails it.
    int64_t Await(HXCOMM_RESULT queued, uint64_t code, bool transfer = false);
    HXCOMM_RESULT List(const std::string& path);
    HXCOMM_RESULT Put(const std::string& local, const std::string& remote);
    HXCOMM_RESULT Get(const std::string& remote, const std::string& local);
    int timeout() const { return static_cast<int>(options_.timeout); }

    hxtools::ToolOptions options_;
    hxtools::SignalWatch& signals_;
    std::FILE* out_;
    std::string send_folder_;
    std::string recv_folder_;
    ApiEvents events_;
    HXCOMM_HANDLE handle_ = 0;
    std::string terminal_name_;
    bool connected_ = false;
    bool stopped_ = false;  // the peer's server was stopped: it closes the link itself
    bool broken_ = false;   // a request never ended: the agent is closed without more words
};

}  // namespace hxlink
