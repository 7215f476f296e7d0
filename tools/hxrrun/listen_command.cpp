/*
 * Keeps the listen block's destinations listening until a time limit or a signal, and tells on
 * standard error what happens. RunListen reads the arguments, prepares settings, log and platform
 * bridge, starts ListenRun and waits in the Qt loop. The signal watch and the deadline timer both
 * go through RequestStop, which stops the workers; the end of the run then leaves the loop. What
 * ListenRun noted on the way decides the exit status.
 */
#include "tools/hxrrun/listen_command.h"

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <set>

#include "tools/hxrrun/command.h"
#include "tools/hxrrun/event_echo.h"
#include "tools/hxrrun/run_setup.h"
#include "tools/hxrrun/stop_signals.h"
#include "transfer/core/comm_state.h"
#include "transfer/core/listen_controller.h"
#include "transfer/core/platform_bridge.h"
#include "transfer/core/service_mode.h"

namespace hxrrun {
namespace {

using namespace hxr::transfer;

constexpr int kMaxSeconds = 100000000;

int Usage(const QString& problem) {
    Fail(problem);
    std::fputs("usage: hxrrun listen [--seconds S] [--service-mode]\n", stderr);
    return kExitUsage;
}

// Leaves the Qt loop from inside a message handler, or before the loop runs.
void QuitLoop() {
    // quit() does nothing while no loop is running, so the call is queued and takes effect once
    // exec() handles events.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

// The listen controller with the hooks that tell what happens and end the loop.
class ListenRun : public CListenController {
  public:
    using CListenController::CListenController;

    // Ids are never taken out of listening_, so this stays true after the workers have stopped.
    bool listened() const { return !listening_.empty(); }
    bool stop_requested() const { return stop_requested_; }
    int failure() const { return failure_; }

    // Only the first request counts, and its reason is the one shown. With workers the loop ends
    // later through OnRunEnded; an idle run without workers has none to wait for, so the loop is
    // left directly.
    void RequestStop(const QString& why) {
        if (stop_requested_) return;
        stop_requested_ = true;
        Event(QStringLiteral("stopping (%1)").arg(why));
        if (HasWorkers()) {
            StopListen();
        } else if (Idle()) {
            QuitLoop();
        }
    }

  protected:
    void OnListenEnded(CFileTransThread* worker, int result) override {
        if (!worker) return;
        const TransDestination d = worker->Destination();
        // This hook also brings the good news: a worker in the listening state without a failure
        // has succeeded. Everything after this block handles a failure.
        if (worker->State() == kStateListening && !worker->ListenFailed()) {
            // insert() reports whether the id is new, so a repeated call for the same worker
            // prints no second line.
            if (listening_.insert(worker->Id()).second) {
                Event(QStringLiteral("listening on %1 (port %2)").arg(d.name).arg(d.ht.port_no));
            }
            return;
        }
        // The first failure is kept for the final message. A zero result says nothing about the
        // cause, so the worker's last result is taken instead.
        if (failure_ == 0) failure_ = result != 0 ? result : worker->LastResult();
        Event(QStringLiteral("cannot listen on %1 (port %2): %3 (%4)")
                  .arg(d.name)
                  .arg(d.ht.port_no)
                  .arg(CommErrorText(result))
                  .arg(result));
    }
    void OnSessionEnded(int notify_id) override {
        // Just the notify id is given, so the destination is looked up by it; each destination
        // with that id gets a line.
        for (const TransDestination& d : destinations()) {
            if (d.notify_message == notify_id) {
                Event(
                    QStringLiteral("session ended on %1 (port %2)").arg(d.name).arg(d.ht.port_no));
            }
        }
    }
    void OnNotice(const QString& text) override { Event(text); }
    void OnRunEnded() override { QuitLoop(); }

  private:
    std::set<uint64_t> listening_;
    bool stop_requested_ = false;
    int failure_ = 0;
};

}  // namespace

int RunListen(const QStringList& args) {
    // Zero means no time limit, which --seconds cannot ask for itself since it takes 1 or more.
    int seconds = 0;
    bool service_mode = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds")) {
            const std::optional<int> s = NumberOption(args, i, 1, kMaxSeconds);
            if (!s) return Usage(QStringLiteral("listen: --seconds takes a whole number >= 1"));
            seconds = *s;
        } else if (args[i] == QLatin1String("--service-mode")) {
            service_mode = true;
        } else {
            return Usage(QStringLiteral("listen: unknown argument \"%1\"").arg(args[i]));
        }
    }

    CParamData params;
    if (!LoadSettings(params, service_mode)) return kExitFailed;
    SetServiceMode(service_mode);
    EventEcho echo;
    CommLogWriter writer;
    OpenCommLog(writer);
    writer.SetMainView(&echo);
    PlatformBridge bridge;
    if (!bridge.ok()) {
        Fail(QStringLiteral("listen: cannot serve the platform messages"));
        return kExitFailed;
    }
    ListenRun run(params);
    StopSignals stop_signals([&run](int signo) {
        run.RequestStop(signo == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM"));
    });
    if (!stop_signals.ok()) {
        Fail(QStringLiteral("listen: cannot watch for SIGINT and SIGTERM"));
        return kExitFailed;
    }
    if (!run.Start()) {
        Fail(QStringLiteral("listen: no destination of [%1] is selected")
                 .arg(QLatin1String(CListenCommParam::kSection)));
        return kExitFailed;
    }
    // Armed after Start has succeeded, so a run that could not start has no timer. It is declared
    // after run and destroyed before it, so its callback cannot outlive the object it refers to.
    QTimer deadline;
    if (seconds > 0) {
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &deadline,
                         [&run, seconds] { run.RequestStop(QStringLiteral("%1 s").arg(seconds)); });
        deadline.start(std::chrono::seconds(seconds));
    }
    QCoreApplication::exec();

    // Success needs both: a stop that was asked for and at least one worker that listened. If
    // every worker fails, the run ends by itself without a stop request and the status is 1; a
    // SIGINT before anything listened gives 1 as well.
    if (!run.stop_requested() || !run.listened()) {
        // The failure noted by the hooks comes before the controller's first error; with neither,
        // the message ends without a cause.
        const int code = run.failure() != 0 ? run.failure() : run.FirstError();
        Fail(QStringLiteral("listen: could not listen%1")
                 .arg(code != 0 ? QStringLiteral(": %1 (%2)").arg(CommErrorText(code)).arg(code)
                                : QString()));
        return kExitFailed;
    }
    Event(QStringLiteral("stopped"));
    return kExitOk;
}

}  // namespace hxrrun
