#include "transfer/app/service_host.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

#include "tools/hxrrun/stop_signals.h"
#include "transfer/app/app_startup.h"
#include "transfer/app/app_texts.h"
#include "transfer/app/platform_frame.h"
#include "transfer/app/remote_link_adapter.h"
#include "transfer/app/stderr_notice_face.h"
#include "transfer/core/param_data.h"
#include "transfer/core/platform_bridge.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer::app {

int RunServiceHost(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    // Taken from the start; a stop that comes before the view is running is served by the loop.
    std::function<void()> on_stop;
    hxrrun::StopSignals stop_signals([&](int) {
        if (on_stop) on_stop();
    });
    ScopedServiceNotices notices;
    AppStartup start = RunStartupSteps({.service = true, .show = {}, .screen = -1});
    if (!start.ok) return start.exit_status;

    PlatformBridge bridge;
    CHxrTransferDoc doc(start.settings_path);
    NullShellFace face;
    // Declared before the view, so it outlives it: the view shuts it down when destroyed.
    std::unique_ptr<RemoteLinkAdapter> remote;
    auto view = std::make_unique<CHxrTransferView>(doc, face);
    remote = std::make_unique<RemoteLinkAdapter>(doc.data(), view.get());
    view->SetRemoteLink(remote.get());
    view->SetLogWriter(start.log.get());

    // One close at a time: the wait for the workers serves the loop, where more requests come.
    bool closing = false;
    auto close = [&] {
        if (closing || !view) return;
        closing = true;
        if (view->ConfirmStopAll() == 0) {  // nobody answers No here; kept for symmetry
            closing = false;
            return;
        }
        view.reset();
        ShareSettingsFile(start.settings_path);
        QCoreApplication::exit(kExitOk);
    };
    PlatformFrame frame({.close = close, .restore = {}, .screen = {}});
    on_stop = close;

    view->Start(ParamLoadOptions::ForApplication(true));
    const int status = QCoreApplication::exec();
    on_stop = nullptr;
    return status;
}

}  // namespace hxr::transfer::app
