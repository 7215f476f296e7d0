#include "tools/common/client_commands.h"

#include <filesystem>
#include <system_error>

#include "tools/common/result_text.h"

namespace fs = std::filesystem;

namespace hxtools {

namespace {

struct VerbSpec {
    const char* verb;
    unsigned bit;
    size_t min_args;
    size_t max_args;
    const char* usage;
};

constexpr VerbSpec kVerbs[] = {
    {"connect", kCmdConnect, 0, 0, "connect"},  {"ls", kCmdLs, 1, 1, "ls PATH"},
    {"put", kCmdPut, 2, 2, "put LOCAL REMOTE"}, {"get", kCmdGet, 1, 2, "get REMOTE [LOCAL]"},
    {"mv", kCmdMv, 2, 2, "mv OLD NEW"},         {"rm", kCmdRm, 1, 1, "rm PATH"},
    {"stop", kCmdStop, 1, 1, "stop CODE"},
};

// The last name of a path in either separator.
std::string LastName(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool EndsWithSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

std::string Below(const std::string& folder, const std::string& path) {
    const fs::path p(path);
    return p.is_absolute() ? path : (fs::path(folder) / p).lexically_normal().string();
}

}  // namespace

std::string ParseCommand(const std::vector<std::string>& words, unsigned allowed, Command* out) {
    if (words.empty()) return "missing command";
    const std::string& verb = words.front();
    for (const VerbSpec& v : kVerbs) {
        if (verb != v.verb || (v.bit & allowed) == 0) continue;
        const size_t n = words.size() - 1;
        const bool many = (allowed & kCmdMany) != 0 && (v.bit == kCmdPut || v.bit == kCmdGet);
        if (n < v.min_args || (n > v.max_args && !many)) {
            return "wrong number of arguments; usage: " +
                   std::string(
                       many ? (v.bit == kCmdPut ? "put LOCAL... REMOTE" : "get REMOTE... [LOCAL]")
                            : v.usage);
        }
        out->verb = verb;
        out->args.assign(words.begin() + 1, words.end());
        for (const std::string& a : out->args) {
            if (a.empty()) return "empty path in \"" + verb + "\"";
        }
        if (verb == "stop") {
            const auto code = ParseResult(out->args[0]);
            if (!code) {
                return "stop takes a result code (a number or a name such as HXCOMM_OK), not \"" +
                       out->args[0] + "\"";
            }
            out->stop_code = *code;
        }
        return {};
    }
    return "unknown command \"" + verb + "\"";
}

std::string AbsoluteFolder(const std::string& folder) {
    std::error_code ec;
    const fs::path p = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    return ec ? folder : p.lexically_normal().string();
}

std::string PutSource(const std::string& send_folder, const std::string& local) {
    return Below(send_folder, local);
}

std::string PutTarget(const std::string& local, const std::string& remote) {
    return EndsWithSeparator(remote) ? remote + LastName(local) : remote;
}

std::string GetTarget(const std::string& recv_folder, const std::string& remote,
                      const std::string& local) {
    std::string target = Below(recv_folder, local.empty() ? LastName(remote) : local);
    std::error_code ec;
    if (EndsWithSeparator(local) || fs::is_directory(target, ec)) {
        target = (fs::path(target) / LastName(remote)).string();
    }
    return target;
}

}  // namespace hxtools
