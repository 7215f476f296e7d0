#include "tools/hxrlink/api_session.h"

#include <cstring>

#include "tools/common/listing_text.h"
#include "tools/common/progress_display.h"
#include "tools/hxrlink/api_param.h"

namespace hxlink {

namespace {

using hxtools::Command;

constexpr int kPollMs = 50;
// How long a cancelled request may take to end before the agent is closed instead.
constexpr auto kCancelGrace = std::chrono::seconds(3);

}  // namespace

ApiSession::ApiSession(const hxtools::ToolOptions& options, hxtools::SignalWatch& signals,
                       std::FILE* out)
    : options_(options),
      signals_(signals),
      out_(out),
      send_folder_(hxtools::AbsoluteFolder(options.send_folder)),
      recv_folder_(hxtools::AbsoluteFolder(options.recv_folder)),
      events_(hxtools::ProgressWanted()) {}

ApiSession::~ApiSession() {
    Close();
}

HXCOMM_RESULT ApiSession::Open(const HXCOMM_HTInfo& ht) {
    if (!events_.ok()) return HXCOMM_OTHER;
    std::optional<HXCOMM_Param> param =
        NotifyParam(events_.hwnd(), events_.message(), send_folder_, recv_folder_,
                    options_.time_set, options_.window);
    if (!param) return HXCOMM_INCOMPLETE;
    HXCOMM_HTInfo record = ht;
    handle_ = hxcommCreateHTHandle(&record, &*param);
    if (handle_ == 0) return HXCOMM_NOTINITIALISED;
    const auto r =
        static_cast<HXCOMM_RESULT>(Await(hxcommConnect(handle_, timeout()), HXCOMM_EV_CONNECT));
    if (r != HXCOMM_OK) return r;
    connected_ = true;
    terminal_name_ = TerminalName(handle_);
    return HXCOMM_OK;
}

int64_t ApiSession::Await(HXCOMM_RESULT queued, uint64_t code, bool transfer) {
    if (queued != HXCOMM_WOULDBLOCK) return queued;
    // Every wait of the agent is bounded by the timeout; a request shows life at least that
    // often (transfers with their progress reports). A transfer without progress reports may
    // run for any time: an agent that ends is still reported (HXCOMM_NETDOWN).
    const bool watch_silence = !transfer || events_.show_progress();
    const auto silence_limit = std::chrono::seconds(2 * options_.timeout + 10);
    std::optional<ApiEvents::Clock::time_point> canceled_at;
    bool cancel_taken = false;
    events_.Touch();
    for (;;) {
        if (const auto e = events_.Next(kPollMs)) {
            if (e->message == ApiEvents::kMessage && e->code == code) return e->value;
            continue;
        }
        const auto now = ApiEvents::Clock::now();
        if (signals_.Fired()) {
            if (!canceled_at) canceled_at = now;
            // Asked again until the agent takes it: the request may not have begun yet.
            if (!cancel_taken) cancel_taken = hxcommCancel(handle_) == HXCOMM_OK;
            if (now - *canceled_at > kCancelGrace) {
                broken_ = true;
                return HXCOMM_CANCELED;
            }
        }
        if (watch_silence && now - events_.last_activity() > silence_limit) {
            broken_ = true;
            return HXCOMM_TIMEOUT;
        }
    }
}

HXCOMM_RESULT ApiSession::Run(const Command& c) {
    if (!connected_ || broken_) return HXCOMM_NOTCONNECT;
    if (signals_.Fired()) return HXCOMM_CANCELED;
    const auto& a = c.args;
    if (c.verb == "connect") {
        std::fprintf(out_, "%s\n", terminal_name_.c_str());
        std::fflush(out_);
        return HXCOMM_OK;
    }
    if (c.verb == "ls") return List(a[0]);
    if (c.verb == "put") return Put(a[0], a[1]);
    if (c.verb == "get") return Get(a[0], a.size() > 1 ? a[1] : std::string());
    int64_t r = HXCOMM_INCOMPLETE;
    if (c.verb == "mv") {
        r = Await(hxcommRenameFile(handle_, a[0].c_str(), a[1].c_str(), timeout()),
                  HXCOMM_EV_REQUEST);
    } else if (c.verb == "rm") {
        r = Await(hxcommRemoveFile(handle_, a[0].c_str(), timeout()), HXCOMM_EV_REQUEST);
    } else if (c.verb == "stop") {
        r = Await(hxcommStopRemoteServer(handle_, c.stop_code, timeout()), HXCOMM_EV_REQUEST);
        // The server stops serving and closes the link itself; nothing more can be asked.
        if (r == HXCOMM_OK) stopped_ = true;
    }
    return static_cast<HXCOMM_RESULT>(r);
}

HXCOMM_RESULT ApiSession::List(const std::string& path) {
    // A listing of 1,000 entries has more to it: the empty pattern asks for the next piece.
    std::string pattern = path;
    for (;;) {
        int unused = 0;
        const int64_t n =
            Await(hxcommFindFile(handle_, pattern.c_str(), &unused, timeout()), HXCOMM_EV_LISTING);
        if (n < 0) return static_cast<HXCOMM_RESULT>(n);
        HXCOMM_FileInfo e{};
        int64_t shown = 0;
        while (hxcommFindFileNext(handle_, &e) == HXCOMM_OK) {
            const std::string name(e.filename, strnlen(e.filename, sizeof e.filename));
            std::fprintf(out_, "%s\n", hxtools::ListingLine(e, name).c_str());
            ++shown;
        }
        std::fflush(out_);
        if (n < HXCOMM_MAX_LISTING || shown < HXCOMM_MAX_LISTING) return HXCOMM_OK;
        pattern.clear();
    }
}

HXCOMM_RESULT ApiSession::Put(const std::string& local, const std::string& remote) {
    const std::string source = hxtools::PutSource(send_folder_, local);
    const std::string target = hxtools::PutTarget(local, remote);
    return static_cast<HXCOMM_RESULT>(
        Await(hxcommPutFile(handle_, source.c_str(), target.c_str(), timeout(),
                            options_.overwrite ? 1 : 0, options_.create_folder ? 1 : 0),
              HXCOMM_EV_REQUEST, true));
}

HXCOMM_RESULT ApiSession::Get(const std::string& remote, const std::string& local) {
    const std::string target = hxtools::GetTarget(recv_folder_, remote, local);
    return static_cast<HXCOMM_RESULT>(
        Await(hxcommGetFile(handle_, remote.c_str(), target.c_str(), timeout()), HXCOMM_EV_REQUEST,
              true));
}

HXCOMM_RESULT ApiSession::Close() {
    if (handle_ == 0) return HXCOMM_OK;
    HXCOMM_RESULT r = HXCOMM_OK;
    if (connected_ && !stopped_ && !broken_ && !signals_.Fired() && hxcommIsConnect(handle_) == 1) {
        r = static_cast<HXCOMM_RESULT>(
            Await(hxcommDisconnect(handle_, timeout()), HXCOMM_EV_DISCONNECT));
    }
    hxcommCloseHTHandle(handle_);
    handle_ = 0;
    connected_ = false;
    return r;
}

}  // namespace hxlink
