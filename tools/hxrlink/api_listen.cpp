#include "tools/hxrlink/api_listen.h"

#include <chrono>
#include <cstdio>

#include "tools/common/client_commands.h"
#include "tools/common/progress_display.h"
#include "tools/common/result_text.h"
#include "tools/common/serve_report.h"
#include "tools/hxrlink/api_events.h"
#include "tools/hxrlink/api_param.h"
#include "tools/hxrlink/served_tally.h"

namespace hxlink {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMs = 50;
// A listener agent that dies is started again, this many times in a row at most; one that
// served a terminal or ran this long before it died does not count against the limit.
constexpr int kMaxRestarts = 3;
constexpr auto kStableRun = std::chrono::seconds(60);

// One listening handle; closing it stops the listener agent.
class Listener {
  public:
    Listener(const hxtools::ToolOptions& o, hxtools::SignalWatch& signals)
        : options_(o),
          signals_(signals),
          events_(hxtools::ProgressWanted()),
          tally_(hxtools::AbsoluteFolder(o.send_folder), hxtools::AbsoluteFolder(o.recv_folder)) {
        events_.WatchRecords([this](const HXCOMM_TransProgress& p) { return tally_.Record(p); });
    }
    ~Listener() {
        if (handle_ != 0) hxcommCloseHTHandle(handle_);
    }

    HXCOMM_RESULT Start(const HXCOMM_HTInfo& ht, const std::string& port_label);
    HXCOMM_RESULT Serve();

  private:
    void RenewCallWait() { call_deadline_ = Clock::now() + std::chrono::seconds(options_.timeout); }
    HXCOMM_RESULT Stop(HXCOMM_RESULT r) {
        hxcommStopListening(handle_);
        return r;
    }
    // After the listener agent died: listens again on the same handle; false when the limit is
    // reached or the new listener does not start (each attempt is reported).
    bool Restart(bool served);

    const hxtools::ToolOptions& options_;
    hxtools::SignalWatch& signals_;
    ApiEvents events_;
    ServedTally tally_;
    const hxtools::ServeReport report_{"hxrlink", "terminal"};
    HXCOMM_HANDLE handle_ = 0;
    Clock::time_point call_deadline_{};
    Clock::time_point agent_started_{};
    int restarts_ = 0;  // in a row
};

HXCOMM_RESULT Listener::Start(const HXCOMM_HTInfo& ht, const std::string& port_label) {
    if (!events_.ok()) return HXCOMM_OTHER;
    const std::string send = hxtools::AbsoluteFolder(options_.send_folder);
    const std::string recv = hxtools::AbsoluteFolder(options_.recv_folder);
    // Always with progress: its records carry the per-request lines of the listener.
    std::optional<HXCOMM_Param> param = NotifyParam(events_.hwnd(), ApiEvents::kMessage, send, recv,
                                                    options_.time_set, options_.window);
    if (!param) return HXCOMM_INCOMPLETE;
    HXCOMM_HTInfo record = ht;
    handle_ = hxcommCreateHTHandle(&record, &*param);
    if (handle_ == 0) return HXCOMM_NOTINITIALISED;
    const HXCOMM_RESULT r = hxcommListen(handle_);
    if (r != HXCOMM_OK) return r;
    report_.Listening(port_label, recv, send);
    RenewCallWait();
    agent_started_ = Clock::now();
    return HXCOMM_OK;
}

bool Listener::Restart(bool served) {
    if (served || Clock::now() - agent_started_ >= kStableRun) restarts_ = 0;
    if (restarts_ >= kMaxRestarts) {
        std::fprintf(
            stderr, "hxrlink: the listener agent ended unexpectedly; giving up after %d restarts\n",
            kMaxRestarts);
        return false;
    }
    ++restarts_;
    std::fprintf(stderr,
                 "hxrlink: the listener agent ended unexpectedly; listening again (%d of %d)\n",
                 restarts_, kMaxRestarts);
    // Stopping a handle whose agent is gone only forgets it; then a new agent starts.
    hxcommStopListening(handle_);
    const HXCOMM_RESULT r = hxcommListen(handle_);
    agent_started_ = Clock::now();
    if (r != HXCOMM_OK) {
        std::fprintf(stderr, "hxrlink: listening again failed: %s\n",
                     hxtools::ResultText(r).c_str());
        return false;
    }
    RenewCallWait();
    return true;
}

HXCOMM_RESULT Listener::Serve() {
    bool in_session = false;
    bool served = false;  // since the agent started
    std::string name;
    for (;;) {
        if (signals_.Fired()) {
            Stop(HXCOMM_OK);
            report_.Stopped();
            return HXCOMM_OK;
        }
        const auto e = events_.Next(kPollMs);
        if (!e) {
            if (options_.timeout_given && !in_session && Clock::now() > call_deadline_) {
                return Stop(HXCOMM_TIMEOUT);
            }
            continue;
        }
        if (e->message != ApiEvents::kMessage) continue;
        if (e->code == HXCOMM_EV_ACCEPTED) {
            in_session = true;
            served = true;
            name = TerminalName(handle_);
            report_.Connected(name);
            continue;
        }
        if (e->code == HXCOMM_EV_REQUEST) {
            tally_.Refused(static_cast<HXCOMM_RESULT>(e->value));
            continue;
        }
        if (e->code != HXCOMM_EV_LISTEN_ENDED) continue;
        const auto r = static_cast<HXCOMM_RESULT>(e->value);
        // A session's end and a dead agent both come as HXCOMM_NETDOWN; only the handle
        // tells them apart.
        if (r == HXCOMM_NETDOWN && hxcommIsConnect(handle_) == HXCOMM_NETDOWN) {
            // With --once a session cut short this way was the one session.
            const bool session_ended = in_session;
            if (session_ended) report_.Ended(name, tally_.Result(r), tally_.Summary());
            tally_.Reset();
            in_session = false;
            if ((options_.once && session_ended) || !Restart(served)) return Stop(r);
            served = false;
            continue;
        }
        if (in_session) {
            // The end of a served session, whatever its result; the agent listens again.
            in_session = false;
            const HXCOMM_RESULT worst = tally_.Result(r);
            report_.Ended(name, worst, tally_.Summary());
            tally_.Reset();
            if (options_.once) return Stop(worst);
            RenewCallWait();
            continue;
        }
        // A wait for a call ended without a session. The agent's own waits run out and
        // start again; only a limited wait of ours ends listening for that.
        if (r == HXCOMM_TIMEOUT) continue;
        if (r == HXCOMM_REFUSED) {
            report_.DiscoveryAnswered({});
            if (options_.once) return Stop(r);
            RenewCallWait();
            continue;
        }
        // Closed or given up by the agent (it ends then), or a port that cannot be used.
        if (r == HXCOMM_CANCELED || r == HXCOMM_OTHER) return Stop(r);
        if (options_.once || hxtools::EndsListening(r)) return Stop(r);
        report_.BrokeOff(r);
    }
}

}  // namespace

HXCOMM_RESULT ListenThroughAgent(const HXCOMM_HTInfo& ht, const std::string& port_label,
                                 const hxtools::ToolOptions& options,
                                 hxtools::SignalWatch& signals) {
    Listener listener(options, signals);
    const HXCOMM_RESULT r = listener.Start(ht, port_label);
    if (r != HXCOMM_OK) return r;
    return listener.Serve();
}

}  // namespace hxlink
