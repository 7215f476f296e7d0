// The options both tools understand, and a small reader for "--name value" and "--name=value".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hxtools {

inline constexpr uint32_t kMinTimeout = 1;
inline constexpr uint32_t kMaxTimeout = 50;
inline constexpr uint32_t kDefaultTimeout = 30;

struct ToolOptions {
    uint32_t timeout = kDefaultTimeout;  // seconds of every wait of a session
    bool timeout_given = false;
    std::string send_folder;  // empty: the current folder
    std::string recv_folder;
    bool overwrite = true;
    bool create_folder = true;
    bool time_set = false;
    uint16_t protocol = 0x200;  // the version asked for
    std::string log_path;       // the session debug log, empty for none
    std::string batch_file;
    bool once = false;
    bool window = false;  // hxrlink: the agents show the progress window
    std::string root;     // hxrterm: the terminal's file tree
    std::string name;     // hxrterm: the terminal's name
    bool help = false;
    bool version = false;
    bool quiet = false;         // -q: errors only, no progress
    bool verbose = false;       // -v: each step
    bool progress = false;      // --progress: progress even when standard error is no terminal
    bool keep_going = false;    // --keep-going: a failed command does not end the batch
    bool recursive = false;     // -r: folders with everything below them
    bool get_overwrite = true;  // get: replace an existing local file
};

// Which options a tool accepts (beyond --help).
enum OptionSet : unsigned {
    kOptTimeout = 1u << 0,
    kOptFolders = 1u << 1,
    kOptPutFlags = 1u << 2,  // --no-overwrite, --no-create-folder
    kOptTimeSet = 1u << 3,
    kOptProtocol = 1u << 4,
    kOptLog = 1u << 5,
    kOptBatch = 1u << 6,
    kOptOnce = 1u << 7,
    kOptRoot = 1u << 8,
    kOptName = 1u << 9,
    kOptWindow = 1u << 10,
    kOptVerbosity = 1u << 11,  // -q, -v, --progress
    kOptMany = 1u << 12,       // -r, --keep-going
};

struct ParsedArgs {
    ToolOptions options;
    std::vector<std::string> positional;
    std::string error;  // non-empty: the arguments are bad
};

// Options may stand anywhere; "--" ends them. Long options start with "--"; short ones (-h, -V,
// -q, -v, -r, -t N) may be grouped ("-qr", "-t5"). A word of a dash and a digit ("-314") and a
// lone "-" stay positional arguments. --help and --version are always accepted.
ParsedArgs ParseArgs(const std::vector<std::string>& args, unsigned accepted);

std::optional<uint32_t> ParseUnsigned(std::string_view text, uint32_t min, uint32_t max);

}  // namespace hxtools
