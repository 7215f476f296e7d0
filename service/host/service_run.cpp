#include "service/host/service_run.h"

#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/msg_api.h"
#include "platform/proc_paths.h"
#include "platform/sys_error.h"
#include "service/host/application.h"
#include "service/host/close_rule.h"
#include "service/host/descriptors.h"
#include "service/host/notifier.h"
#include "service/host/service_error.h"
#include "service/host/service_texts.h"
#include "service/host/stop_signals.h"

namespace hxr::service {
namespace {

void Line(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

std::string ExtendTimeout() {
    return "EXTEND_TIMEOUT_USEC=" + std::to_string(kExtendTimeoutUsec);
}

int Fail(Notifier& notifier, const ServiceError& e, const std::string& what) {
    const std::string code = std::to_string(e.Code());
    Line("error " + code + ": " + what);
    notifier.Send("STATUS=Failed: error " + code + "\nERRNO=" + std::to_string(e.error));
    return e.ExitStatus();
}

std::string Describe(const Ending& e) {
    return e.by_signal ? "signal " + std::to_string(e.value)
                       : "exit status " + std::to_string(e.value);
}

// Waits until a stop is asked for (true) or the application ends on its own (false).
bool WaitForStop(StopSignals& signals, Application& app) {
    for (;;) {
        pollfd fds[2] = {{signals.Fd(), POLLIN, 0}, {app.EndFd(), POLLIN, 0}};
        const int rc = poll(fds, 2, -1);
        if (rc < 0) continue;  // EINTR: the handler has written into the pipe
        if (signals.Take()) return true;
        if (app.Ended()) return false;
    }
}

// Asks the application's titled windows to close, waits, and kills it when it does not end.
int CloseApplication(Notifier& notifier, Application& app) {
    int posted = 0;
    for (plat::msg::HWND hwnd : PickCloseTargets(plat::msg::EnumWindowInfos(app.Pid()))) {
        if (plat::msg::PostMessage(hwnd, plat::msg::WM_CLOSE, 0, 0)) ++posted;
    }
    Line("asked the transfer application to close (" + std::to_string(posted) + " window" +
         (posted == 1 ? ")" : "s)"));
    if (app.WaitEnd(kCloseWaitMs)) return 0;
    if (int err = app.Kill()) {
        return Fail(notifier, {ErrorClass::kKill, err},
                    "the transfer application could not be killed");
    }
    app.WaitEnd(kCloseWaitMs);
    Line("the transfer application did not close within " + std::to_string(kCloseWaitMs / 1000) +
         " s and was killed");
    return 0;
}

}  // namespace

int RunService() {
    Notifier notifier;
    notifier.Send("STATUS=Starting the transfer application\n" + ExtendTimeout());

    StopSignals signals;
    int err = KeepOnlyStandardDescriptors();
    if (err == 0) err = signals.Install();
    if (err != 0) {
        return Fail(notifier, {ErrorClass::kSetup, plat::FromErrno(err)},
                    "signals and descriptors could not be set up");
    }

    errno = 0;
    const std::string folder = plat::proc::SelfExeDir();
    if (folder.empty()) {
        return Fail(notifier, {ErrorClass::kOwnPath, plat::FromErrno(errno ? errno : ENOENT)},
                    "the service's own folder is unknown");
    }

    Application app;
    if (int start_err = app.Start(folder)) {
        return Fail(notifier, {ErrorClass::kStart, start_err},
                    "the transfer application could not be started (" + app.Path() + ")");
    }
    Line("started " + app.Path() + " " + std::string(kApplicationSwitch) + " (pid " +
         std::to_string(app.Pid()) + ")");
    notifier.Send("READY=1\nSTATUS=Running: " + app.Path() + " " + std::string(kApplicationSwitch) +
                  " (pid " + std::to_string(app.Pid()) + ")");

    if (!WaitForStop(signals, app)) {
        const std::string how = Describe(*app.Ended());
        Line("the transfer application ended on its own (" + how + ")");
        notifier.Send("STATUS=The transfer application ended (" + how + ")");
        return kApplicationEndedStatus;
    }

    notifier.Send("STOPPING=1\nSTATUS=Stopping: closing the transfer application\n" +
                  ExtendTimeout());
    if (int status = CloseApplication(notifier, app)) return status;
    notifier.Send("STATUS=Stopped");
    return 0;
}

}  // namespace hxr::service
