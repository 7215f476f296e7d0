/*
 * Runs one automatic setting once and prints a JSON line per command on standard output, while
 * events and simple log lines go to standard error. RunAuto prepares settings, log, platform
 * bridge and signal watch, starts the run and then waits in the Qt loop until AutoRun sees the run
 * end. The hooks of AutoRun lead to Report, which uses pending_ to report a worker's destination
 * once. The exit status joins the reported results with the controller's first error.
 */
#include "tools/hxrrun/auto_command.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cstdio>
#include <map>

#include "tools/hxrrun/command.h"
#include "tools/hxrrun/event_echo.h"
#include "tools/hxrrun/run_setup.h"
#include "tools/hxrrun/stop_signals.h"
#include "transfer/core/auto_controller.h"
#include "transfer/core/comm_state.h"
#include "transfer/core/platform_bridge.h"

namespace hxrrun {
namespace {

using namespace hxr::transfer;

int Usage(const QString& problem) {
    Fail(problem);
    std::fputs("usage: hxrrun auto 1|2\n", stderr);
    return kExitUsage;
}

// Compact JSON holds no line breaks, so each object is exactly one line. The flush lets a program
// reading a pipe see it at once.
void PrintLine(const QJsonObject& line) {
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The automatic controller that prints each destination's command results as its worker has
// them, and ends the loop with the run.
class AutoRun : public CAutoController {
  public:
    using CAutoController::CAutoController;

    bool all_succeeded() const { return all_succeeded_; }

    // Call after StartRun: the workers of the run, each with the destination it serves.
    void NoteWorkers() {
        // The names are stored by id because OnThreadEnded gets just the id. This has to happen
        // before the loop runs, as Report ignores ids that are not in pending_.
        for (CFileTransThread* w : Workers()) pending_.emplace(w->Id(), w->Destination().name);
    }
    void Cancel() {
        // A second signal during the cancelling does nothing.
        if (cancelled_) return;
        cancelled_ = true;
        Event(QStringLiteral("cancelling"));
        if (HasWorkers()) CancelAll();
    }

  protected:
    void OnConnected(CFileTransThread* worker, int result) override {
        // A successful connection prints nothing yet; its results come with OnExecuted. A failed
        // one reports the whole list of the setting as failed.
        if (worker && result != 0) Report(worker->Id(), command_list().commands, result);
    }
    void OnExecuted(CFileTransThread* worker, int) override {
        if (worker) Report(worker->Id(), worker->Commands(), 0);
    }
    void OnThreadEnded(uint64_t worker_id, int result) override {
        // A worker that ended before it could run its list (cancelled, refused).
        Report(worker_id, command_list().commands, result);
    }
    void OnRunEnded() override {
        // Queued rather than called directly: a quit before exec() has started would have no
        // effect.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }

  private:
    // One line per command of the worker's destination, once. `failure` nonzero: nothing ran,
    // every command failed with it.
    void Report(uint64_t worker_id, const std::vector<CFileCmd>& commands, int failure) {
        // The first report wins. If a worker fails to connect and its thread then ends, the second
        // call finds no entry and prints nothing.
        const auto it = pending_.find(worker_id);
        if (it == pending_.end()) return;
        for (const CFileCmd& c : commands) {
            // With failure 5 and three commands, three lines appear with success false and code 5.
            // With failure 0 each command's own success and error code are used.
            const bool ok = failure == 0 && c.success == 1;
            if (!ok) all_succeeded_ = false;
            PrintLine(QJsonObject{{"destination", it->second},
                                  {"kind", c.kind},
                                  {"local", c.local_file_name},
                                  {"remote", c.remote_file_name},
                                  {"new", c.new_file},
                                  {"success", ok},
                                  {"code", failure != 0 ? failure : c.error_code}});
        }
        // An empty list prints no line, yet the failure must still reach the exit status.
        if (commands.empty() && failure != 0) all_succeeded_ = false;
        pending_.erase(it);
    }
    std::map<uint64_t, QString> pending_;
    bool cancelled_ = false;
    bool all_succeeded_ = true;
};

}  // namespace

int RunAuto(const QStringList& args) {
    if (args.size() != 1) return Usage(QStringLiteral("auto: which setting, 1 or 2?"));
    const std::optional<int> number = ParseNumber(args.front(), 1, 2);
    if (!number) return Usage(QStringLiteral("auto: no setting \"%1\"").arg(args.front()));

    CParamData params;
    if (!LoadSettings(params, false)) return kExitFailed;
    EventEcho echo;
    CommLogWriter writer;
    OpenCommLog(writer);
    // echo is declared before writer and is therefore destroyed after it, so the writer's view
    // outlives the writer.
    writer.SetMainView(&echo);
    PlatformBridge bridge;
    if (!bridge.ok()) {
        Fail(QStringLiteral("auto: cannot serve the platform messages"));
        return kExitFailed;
    }
    // The settings are numbered 1 and 2 for the user but indexed 0 and 1; ParseNumber has limited
    // the range.
    AutoRun run(params, *number - 1);
    StopSignals stop_signals([&run](int) { run.Cancel(); });
    if (!stop_signals.ok()) {
        Fail(QStringLiteral("auto: cannot watch for SIGINT and SIGTERM"));
        return kExitFailed;
    }
    if (!run.StartRun()) {
        Fail(QStringLiteral("auto %1: no destination of [%2] is selected")
                 .arg(*number)
                 .arg(QLatin1String(params.auto_comm[static_cast<size_t>(*number - 1)].Section())));
        return kExitFailed;
    }
    run.NoteWorkers();
    QCoreApplication::exec();
    // FirstError also catches a failure of the run that no command line showed.
    return run.all_succeeded() && run.FirstError() == 0 ? kExitOk : kExitFailed;
}

}  // namespace hxrrun
