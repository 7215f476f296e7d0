// hxrlink's link to one terminal: one handle of the C interface (so the link runs in its own
// agent process), driven with window notifications on the main thread. Each call is one request
// of the library; what a command means in files is up to the command runner.
#pragma once

#include <hxcomm.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/common/signal_watch.h"
#include "tools/common/tool_options.h"
#include "tools/hxrlink/api_events.h"

namespace hxlink {

class ApiSession {
  public:
    // A signal cancels the running request.
    ApiSession(const hxtools::ToolOptions& options, hxtools::SignalWatch& signals);
    ~ApiSession();
    ApiSession(const ApiSession&) = delete;
    ApiSession& operator=(const ApiSession&) = delete;

    // Makes the handle for `ht` and connects; `waiting` is called about every 50 ms while the
    // connection is not made yet.
    HXCOMM_RESULT Open(const HXCOMM_HTInfo& ht, const std::function<void()>& waiting = {});
    // The whole listing of a path (every piece of a long one).
    HXCOMM_RESULT List(const std::string& path, std::vector<HXCOMM_FileInfo>* entries);
    HXCOMM_RESULT Put(const std::string& source, const std::string& target, bool create_folder);
    HXCOMM_RESULT Get(const std::string& remote, const std::string& target);
    HXCOMM_RESULT Rename(const std::string& from, const std::string& to);
    HXCOMM_RESULT Remove(const std::string& path);
    HXCOMM_RESULT Stop(HXCOMM_RESULT code);
    // Disconnects (unless a stop or a signal ended the session) and closes the handle, which
    // ends the agent.
    HXCOMM_RESULT Close();

    bool connected() const { return connected_ && !broken_; }
    const std::string& terminal_name() const { return terminal_name_; }

  private:
    // The end of a request: `queued` when it was refused at once, else the value of its event
    // `code`. A signal cancels it; an agent that stays silent far past the timeout fails it.
    int64_t Await(HXCOMM_RESULT queued, uint64_t code, bool transfer = false,
                  const std::function<void()>& waiting = {});
    HXCOMM_RESULT Ready() const;
    int timeout() const { return static_cast<int>(options_.timeout); }

    hxtools::ToolOptions options_;
    hxtools::SignalWatch& signals_;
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
