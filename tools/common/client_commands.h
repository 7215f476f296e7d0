// Running the file commands of the tools on one client session: connect, ls, put, get, mv, rm
// and stop.
#pragma once

#include <hxcomm.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "linkengine/session/comm_client.h"
#include "linkengine/transport/middle_layer.h"
#include "tools/common/tool_options.h"

namespace hxtools {

// Commands by name, for checking what a tool accepts.
enum CommandSet : unsigned {
    kCmdConnect = 1u << 0,
    kCmdLs = 1u << 1,
    kCmdPut = 1u << 2,
    kCmdGet = 1u << 3,
    kCmdMv = 1u << 4,
    kCmdRm = 1u << 5,
    kCmdStop = 1u << 6,
    kCmdAll = 0x7Fu,
    // put and get take several sources (hxrlink); without it put takes LOCAL REMOTE and get
    // REMOTE [LOCAL].
    kCmdMany = 1u << 8,
};

struct Command {
    std::string verb;
    std::vector<std::string> args;
    HXCOMM_RESULT stop_code = HXCOMM_OK;  // for stop
};

// Checks the verb (one of `allowed`) and its arguments; an error text when they are bad.
std::string ParseCommand(const std::vector<std::string>& words, unsigned allowed, Command* out);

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

// The folder an option names, made absolute ("" stands for the current folder).
std::string AbsoluteFolder(const std::string& folder);

// The local file put sends: a relative LOCAL is taken below the send folder.
std::string PutSource(const std::string& send_folder, const std::string& local);
// The terminal path put writes: a REMOTE ending in a separator keeps the local name.
std::string PutTarget(const std::string& local, const std::string& remote);
// The local file get writes: below the receive folder, the remote name when LOCAL is empty,
// ends in a separator or names a folder.
std::string GetTarget(const std::string& recv_folder, const std::string& remote,
                      const std::string& local);

}  // namespace hxtools
