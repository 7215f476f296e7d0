#include "tools/common/client_commands.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "linkengine/session/messages.h"
#include "linkengine/transport/ml_factory.h"
#include "linkengine/transport/port_name.h"
#include "tools/common/listing_text.h"
#include "tools/common/result_text.h"

namespace fs = std::filesystem;

namespace hxtools {

namespace {

// Asking with this path continues a listing longer than one piece.
constexpr char kContinueListing[] = "\\Windows\\kernel.dll\\";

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

void TransportRelease::operator()(MiddleLayer* ml) const {
    ML_Factory::Release(ml);
}

TransportPtr MakeTransport(const std::string& port_name) {
    return TransportPtr(CreateML(port_name.c_str()));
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

ClientSession::ClientSession(const ToolOptions& options, std::FILE* out)
    : options_(options),
      out_(out),
      send_folder_(AbsoluteFolder(options.send_folder)),
      recv_folder_(AbsoluteFolder(options.recv_folder)),
      entries_(HXCOMM_MAX_LISTING) {}

ClientSession::~ClientSession() {
    if (open_) Close();
}

std::string ClientSession::Wire(const std::string& local_text) const {
    return client_.ToWireText(local_text.c_str());
}

HXCOMM_RESULT ClientSession::Open(MiddleLayer* ml) {
    client_.SetML(ml, options_.log_path.empty() ? nullptr : options_.log_path.c_str());
    client_.SetTime(options_.time_set ? 1 : 0);
    client_.NotifyDefaultPath(send_folder_.c_str(), recv_folder_.c_str());
    client_.SetTimeout(options_.timeout);
    ReqConnect connect;
    connect.SetVersion(options_.protocol);
    const HXCOMM_RESULT r = connect.Request(client_, options_.timeout);
    open_ = r == HXCOMM_OK;
    return r;
}

HXCOMM_RESULT ClientSession::Finish(HXCOMM_RESULT r) {
    // The request started a data phase; run it to its end.
    return r == HXCOMM_WOULDBLOCK ? client_.GetResult() : r;
}

HXCOMM_RESULT ClientSession::Run(const Command& c) {
    if (!open_) return HXCOMM_NOTCONNECT;
    const auto& a = c.args;
    if (c.verb == "connect") {
        std::fprintf(out_, "%s\n", client_.HTName());
        std::fflush(out_);
        return HXCOMM_OK;
    }
    if (c.verb == "ls") return List(a[0]);
    if (c.verb == "put") return Put(a[0], a[1]);
    if (c.verb == "get") return Get(a[0], a.size() > 1 ? a[1] : std::string());
    if (c.verb == "mv") return Rename(a[0], a[1]);
    if (c.verb == "rm") return Remove(a[0]);
    if (c.verb == "stop") return Stop(c.stop_code);
    return HXCOMM_INCOMPLETE;
}

HXCOMM_RESULT ClientSession::List(const std::string& path) {
    std::string wire = Wire(path);
    for (;;) {
        uint32_t count = 0;
        uint64_t free_space = 0;
        client_.SetListingTargets(&count, &free_space, entries_.data());
        ReqFindFile find;
        find.SetPath(wire.c_str());
        const HXCOMM_RESULT r = Finish(find.Request(client_, options_.timeout));
        client_.SetListingTargets(nullptr, nullptr, nullptr);
        if (r != HXCOMM_OK) return r;
        const uint32_t shown = count < HXCOMM_MAX_LISTING ? count : HXCOMM_MAX_LISTING;
        for (uint32_t i = 0; i < shown; ++i) {
            const HXCOMM_FileInfo& e = entries_[i];
            const std::string name(e.filename, strnlen(e.filename, sizeof e.filename));
            // The listing job has already turned the names into local text.
            std::fprintf(out_, "%s\n", ListingLine(e, name).c_str());
        }
        std::fflush(out_);
        if (count < HXCOMM_MAX_LISTING) return HXCOMM_OK;
        wire = kContinueListing;
    }
}

HXCOMM_RESULT ClientSession::Put(const std::string& local, const std::string& remote) {
    const std::string source = PutSource(send_folder_, local);
    const std::string target = PutTarget(local, remote);
    MacPutFile put;
    put.SetLocalPath(source.c_str());
    put.SetRemotePath(Wire(target).c_str());
    put.SetOverwrite(options_.overwrite);
    put.SetCreateFolder(options_.create_folder);
    return Finish(put.Request(client_, options_.timeout));
}

HXCOMM_RESULT ClientSession::Get(const std::string& remote, const std::string& local) {
    const std::string target = GetTarget(recv_folder_, remote, local);
    MacGetFile get;
    get.SetRemotePath(Wire(remote).c_str());
    get.SetLocalPath(target.c_str());
    return Finish(get.Request(client_, options_.timeout));
}

HXCOMM_RESULT ClientSession::Rename(const std::string& from, const std::string& to) {
    ReqRenameFile mv;
    mv.SetOldPath(Wire(from).c_str());
    mv.SetNewPath(Wire(to).c_str());
    return Finish(mv.Request(client_, options_.timeout));
}

HXCOMM_RESULT ClientSession::Remove(const std::string& path) {
    ReqRemoveFile rm;
    rm.SetPath(Wire(path).c_str());
    return Finish(rm.Request(client_, options_.timeout));
}

HXCOMM_RESULT ClientSession::Stop(HXCOMM_RESULT code) {
    ReqStopServer stop(code);
    const HXCOMM_RESULT r = stop.Request(client_, options_.timeout);
    // The server stops serving and closes the link itself; nothing more can be asked.
    if (r == HXCOMM_OK) stopped_ = true;
    return r;
}

HXCOMM_RESULT ClientSession::Close() {
    if (!open_) return HXCOMM_OK;
    open_ = false;
    if (stopped_ || !client_.IsConnect()) {
        client_.Disconnect(options_.timeout);
        return HXCOMM_OK;
    }
    ReqDisconnect bye;
    return bye.Request(client_, options_.timeout);
}

}  // namespace hxtools
