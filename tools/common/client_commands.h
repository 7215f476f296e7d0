// The file commands of the tools (connect, ls, put, get, mv, rm and stop): checking them and the
// local and terminal paths they work on. ClientSession (tools/engine_common) runs them.
#pragma once

#include <hxcomm_records.h>

#include <string>
#include <vector>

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
