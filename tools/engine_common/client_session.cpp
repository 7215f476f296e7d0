#include "tools/engine_common/client_session.h"

#include <cstring>

#include "linkengine/session/messages.h"
#include "linkengine/transport/ml_factory.h"
#include "linkengine/transport/port_name.h"
#include "tools/common/listing_text.h"
#include "tools/common/result_text.h"

namespace hxtools {

namespace {

// Asking with this path continues a listing longer than one piece.
constexpr char kContinueListing[] = "\\Windows\\kernel.dll\\";

}  // namespace

void TransportRelease::operator()(MiddleLayer* ml) const {
    ML_Factory::Release(ml);
}

TransportPtr MakeTransport(const std::string& port_name) {
    return TransportPtr(CreateML(port_name.c_str()));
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
