#include "transfer/app/desktop_host.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <functional>
#include <memory>

#include "tools/hxrrun/stop_signals.h"
#include "transfer/app/app_arguments.h"
#include "transfer/app/app_startup.h"
#include "transfer/app/app_texts.h"
#include "transfer/app/platform_frame.h"
#include "transfer/app/remote_link_adapter.h"
#include "transfer/core/param_data.h"
#include "transfer/core/platform_bridge.h"
#include "transfer/core/texts.h"
#include "transfer/screens/elements/qt_message_box_service.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"
#include "transfer/screens/shell/main_frame.h"
#include "transfer/screens/shell/qt_shell_face.h"
#include "transfer/screens/shell/tray_icon.h"

namespace hxr::transfer::app {
namespace {

// Ends the open start-up box, as its close button would.
void CloseStartupBox() {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
}

void ShowStartupBox(const QString& text) {
    PlatformFrame frame({.close = CloseStartupBox, .restore = {}, .screen = {}});
    MessageBoxService(text, kMbOk, kIdOk);
}

}  // namespace

int RunDesktopHost(int argc, char** argv) {
    // Checked by the program's entry already; read before Qt takes its own arguments out.
    const int screen = ParseArguments(ArgumentsOf(argc, argv)).screen;
    QApplication qt(argc, argv);
    // Taken from the start: before the main window exists a stop ends the open start-up box.
    std::function<void()> on_stop = CloseStartupBox;
    hxrrun::StopSignals stop_signals([&](int) {
        if (on_stop) on_stop();
    });
    // The window hides in the notification area; only its own close ends the program.
    qt.setQuitOnLastWindowClosed(false);
    // Boxes before the main window exists (and after it is gone) have no owner.
    QtMessageBoxService boxes;
    ScopedMessageBoxFace boxes_installed(&boxes);
    // Served from here on: a start-up box, like the main window later, has a frame that other
    // processes find by its title and close with WM_CLOSE.
    PlatformBridge bridge;
    AppStartup start =
        RunStartupSteps({.service = false, .show = ShowStartupBox, .screen = screen});
    if (!start.ok) return start.exit_status;

    CHxrTransferDoc doc(start.settings_path);
    QtShellFace face;
    std::unique_ptr<RemoteLinkAdapter> remote;  // outlives the view, which shuts it down
    auto view = std::make_unique<CHxrTransferView>(doc, face);
    remote = std::make_unique<RemoteLinkAdapter>(doc.data(), view.get());
    view->SetRemoteLink(remote.get());
    view->SetLogWriter(start.log.get());
    view->Start(ParamLoadOptions::ForApplication(false));

    auto frame = std::make_unique<CMainFrame>(doc, *view, face);
    QObject::connect(
        frame.get(), &CMainFrame::closed, &qt, [] { QCoreApplication::exit(kExitOk); },
        Qt::QueuedConnection);
    bool ending = false;
    auto end_session = [&] {
        if (ending || !frame) return;
        ending = true;
        frame->SessionEnd();
    };
    PlatformFrame platform_frame({.close =
                                      [&] {
                                          if (frame) frame->close();
                                      },
                                  .restore =
                                      [&] {
                                          if (!frame) return;
                                          frame->Restore();
                                          PrintText(stderr, Text(kTextRestoredOnRequest));
                                      },
                                  .screen =
                                      [&](int asked) {
                                          if (view) {
                                              view->launcher().EnterScreen(asked, WayIn::kHandover);
                                          }
                                      }});
    on_stop = end_session;
#if QT_CONFIG(sessionmanager)
    QObject::connect(&qt, &QGuiApplication::commitDataRequest, &qt,
                     [&](QSessionManager&) { end_session(); });
#endif

    if (doc.data().system_param.minimize_start == 1) {
        frame->showMinimized();
    } else {
        frame->show();
    }
    if (screen >= 0) {
        // Once the window is up: a question (7000 while listening) opens over it.
        QTimer::singleShot(0, frame.get(), [&view, screen] {
            view->launcher().EnterScreen(screen, WayIn::kCommandLine);
        });
    }
    const int status = QCoreApplication::exec();
    on_stop = nullptr;
    frame.reset();
    view.reset();
    ShareSettingsFile(start.settings_path);
    return status;
}

}  // namespace hxr::transfer::app
