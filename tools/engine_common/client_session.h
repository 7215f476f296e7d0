// Running the file commands of the tools on one client session of the engine.
#pragma once

#include <hxcomm_records.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "linkengine/session/comm_client.h"
#include "linkengine/transport/middle_layer.h"
#include "tools/common/client_commands.h"
#include "tools/common/tool_options.h"

namespace hxtools {

// Gives a transport back to the factory.
struct TransportRelease {
    void operator()(MiddleLayer* ml) const;
};
using TransportPtr = std::unique_ptr<MiddleLayer, TransportRelease>;

// The transport of a port-name text; null when it cannot be made.
TransportPtr MakeTransport(const std::string& port_name);

// One connection to a terminal (or to a PC that serves), with the commands run on it.
class ClientSession {
  public:
    // Listings go to `out`. Relative local paths are taken below the send folder (put) and the
    // receive folder (get), the current folder when none is given.
    ClientSession(const ToolOptions& options, std::FILE* out);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // Connects over ml (not owned; it must outlive the session) and agrees version and size.
    HXCOMM_RESULT Open(MiddleLayer* ml);
    HXCOMM_RESULT Run(const Command& command);
    // Ends the connection: ReqDisconnect, or after a stop only the transport's close.
    HXCOMM_RESULT Close();
    // From another thread: ends the running wait with HXCOMM_CANCELED.
    void Cancel() { client_.Cancel(); }

    CommClient& client() { return client_; }

  private:
    HXCOMM_RESULT Finish(HXCOMM_RESULT r);
    HXCOMM_RESULT List(const std::string& path);
    HXCOMM_RESULT Put(const std::string& local, const std::string& remote);
    HXCOMM_RESULT Get(const std::string& remote, const std::string& local);
    HXCOMM_RESULT Rename(const std::string& from, const std::string& to);
    HXCOMM_RESULT Remove(const std::string& path);
    HXCOMM_RESULT Stop(HXCOMM_RESULT code);
    std::string Wire(const std::string& local_text) const;

    ToolOptions options_;
    std::FILE* out_;
    std::string send_folder_;
    std::string recv_folder_;
    CommClient client_;
    std::vector<HXCOMM_FileInfo> entries_;
    bool open_ = false;
    bool stopped_ = false;
};

}  // namespace hxtools
