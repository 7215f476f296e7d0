/*
 * Turns the asynchronous requests of the C interface into blocking calls. Open makes the handle
 * and connects; after that each request first asks Ready, queues its work on the handle and waits
 * in Await until the matching event, a signal or a long silence ends it. A request that never ends
 * sets broken_, which makes Ready refuse whatever follows and lets Close drop the handle without a
 * disconnect. Close also runs from the destructor; a second call finds no handle and does nothing.
 */
#include "tools/hxrlink/api_session.h"

#include "tools/common/client_commands.h"
#include "tools/common/progress_display.h"
#include "tools/hxrlink/api_param.h"

namespace hxlink {

namespace {

constexpr int kPollMs = 50;
// How long a cancelled request may take to end before the agent is closed instead.
constexpr auto kCancelGrace = std::chrono::seconds(3);

}  // namespace

ApiSession::ApiSession(const hxtools::ToolOptions& options, hxtools::SignalWatch& signals)
    : options_(options),
      signals_(signals),
      send_folder_(hxtools::AbsoluteFolder(options.send_folder)),
      recv_folder_(hxtools::AbsoluteFolder(options.recv_folder)),
      events_(hxtools::ProgressWanted(options)) {}

ApiSession::~ApiSession() {
    Close();
}

HXCOMM_RESULT ApiSession::Open(const HXCOMM_HTInfo& ht, const std::function<void()>& waiting) {
    if (!events_.ok()) return HXCOMM_OTHER;
    std::optional<HXCOMM_Param> param =
        NotifyParam(events_.hwnd(), events_.message(), send_folder_, recv_folder_,
                    options_.time_set, options_.window);
    if (!param) return HXCOMM_INCOMPLETE;
    HXCOMM_HTInfo record = ht;
    handle_ = hxcommCreateHTHandle(&record, &*param);
    if (handle_ == 0) return HXCOMM_NOTINITIALISED;
    // On failure the handle is kept: Close frees it, and skips the disconnect because connected_
    // is still false.
    const auto r = static_cast<HXCOMM_RESULT>(
        Await(hxcommConnect(handle_, timeout()), HXCOMM_EV_CONNECT, false, waiting));
    if (r != HXCOMM_OK) return r;
    connected_ = true;
    terminal_name_ = TerminalName(handle_);
    return HXCOMM_OK;
}

int64_t ApiSession::Await(HXCOMM_RESULT queued, uint64_t code, bool transfer,
                          const std::function<void()>& waiting) {
    // Only HXCOMM_WOULDBLOCK announces an event; another answer is already the result.
    if (queued != HXCOMM_WOULDBLOCK) return queued;
    // Every wait of the agent is bounded by the timeout; a request shows life at least that
    // often (transfers with their progress reports). A transfer without progress reports may
    // run for any time: an agent that ends is still reported (HXCOMM_NETDOWN).
    const bool watch_silence = !transfer || events_.show_progress();
    // With a timeout of 30 s the limit is 70 s: two full waits of the agent and some slack.
    const auto silence_limit = std::chrono::seconds(2 * options_.timeout + 10);
    std::optional<ApiEvents::Clock::time_point> canceled_at;
    bool cancel_taken = false;
    // Quiet time before this request must not count as its silence.
    events_.Touch();
    for (;;) {
        if (const auto e = events_.Next(kPollMs)) {
            if (e->message == ApiEvents::kMessage && e->code == code) return e->value;
            continue;
        }
        if (waiting) waiting();
        const auto now = ApiEvents::Clock::now();
        if (signals_.Fired()) {
            if (!canceled_at) canceled_at = now;
            // Asked again until the agent takes it: the request may not have begun yet.
            if (!cancel_taken) cancel_taken = hxcommCancel(handle_) == HXCOMM_OK;
            // The grace runs from the first empty poll that saw the signal, whether or not the
            // cancel was taken; a request that ends within it still returns its own value.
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

HXCOMM_RESULT ApiSession::Ready() const {
    // A lost session wins over a signal: the caller gets HXCOMM_NOTCONNECT when both hold.
    if (!connected_ || broken_) return HXCOMM_NOTCONNECT;
    if (signals_.Fired()) return HXCOMM_CANCELED;
    return HXCOMM_OK;
}

HXCOMM_RESULT ApiSession::List(const std::string& path, std::vector<HXCOMM_FileInfo>* entries) {
    entries->clear();
    if (const HXCOMM_RESULT r = Ready(); r != HXCOMM_OK) return r;
    // A listing of 1,000 entries has more to it: the empty pattern asks for the next piece.
    std::string pattern = path;
    for (;;) {
        int unused = 0;
        const int64_t n =
            Await(hxcommFindFile(handle_, pattern.c_str(), &unused, timeout()), HXCOMM_EV_LISTING);
        // Below zero the event value is a result code, otherwise the number of entries in this
        // piece. Entries of earlier pieces stay in the vector when a later one fails.
        if (n < 0) return static_cast<HXCOMM_RESULT>(n);
        HXCOMM_FileInfo e{};
        int64_t shown = 0;
        while (hxcommFindFileNext(handle_, &e) == HXCOMM_OK) {
            entries->push_back(e);
            ++shown;
        }
        // A path of 2,300 entries takes three requests: 1,000, 1,000 and 300. A full piece leads
        // to another request even when it was the last one. A full count that yields fewer entries
        // ends the loop as well.
        if (n < HXCOMM_MAX_LISTING || shown < HXCOMM_MAX_LISTING) return HXCOMM_OK;
        pattern.clear();
    }
}

HXCOMM_RESULT ApiSession::Put(const std::string& source, const std::string& target,
                              bool create_folder) {
    if (const HXCOMM_RESULT r = Ready(); r != HXCOMM_OK) return r;
    // Marked as a transfer: without progress reports a long file may stay silent until its end,
    // which must not fail it.
    return static_cast<HXCOMM_RESULT>(
        Await(hxcommPutFile(handle_, source.c_str(), target.c_str(), timeout(),
                            options_.overwrite ? 1 : 0, create_folder ? 1 : 0),
              HXCOMM_EV_REQUEST, true));
}

HXCOMM_RESULT ApiSession::Get(const std::string& remote, const std::string& target) {
    if (const HXCOMM_RESULT r = Ready(); r != HXCOMM_OK) return r;
    return static_cast<HXCOMM_RESULT>(
        Await(hxcommGetFile(handle_, remote.c_str(), target.c_str(), timeout()), HXCOMM_EV_REQUEST,
              true));
}

HXCOMM_RESULT ApiSession::Rename(const std::string& from, const std::string& to) {
    if (const HXCOMM_RESULT r = Ready(); r != HXCOMM_OK) return r;
    return static_cast<HXCOMM_RESULT>(
        Await(hxcommRenameFile(handle_, from.c_str(), to.c_str(), timeout()), HXCOMM_EV_REQUEST));
}

HXCOMM_RESULT ApiSession::Remove(const std::string& path) {
    if (const HXCOMM_RESULT r = Ready(); r != HXCOMM_OK) return r;
    return static_cast<HXCOMM_RESULT>(
        Await(hxcommRemoveFile(handle_, path.c_str(), timeout()), HXCOMM_EV_REQUEST));
}

HXCOMM_RESULT ApiSession::Stop(HXCOMM_RESULT code) {
    if (const HXCOMM_RESULT r = Ready(); r != HXCOMM_OK) return r;
    const auto r = static_cast<HXCOMM_RESULT>(
        Await(hxcommStopRemoteServer(handle_, code, timeout()), HXCOMM_EV_REQUEST));
    // The server stops serving and closes the link itself; nothing more can be asked.
    if (r == HXCOMM_OK) stopped_ = true;
    return r;
}

HXCOMM_RESULT ApiSession::Close() {
    if (handle_ == 0) return HXCOMM_OK;
    HXCOMM_RESULT r = HXCOMM_OK;
    // The disconnect waits in Await like any request, so it is sent only while the link can still
    // answer. Whatever its result, the handle is closed below.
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
