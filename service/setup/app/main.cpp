// HxrServiceSetup: installs or removes the transfer service; a dialog, or a command line with
// arguments.
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include "service/setup/app/setup_cli.h"
#include "service/setup/app/setup_dialog.h"
#include "service/setup/app/setup_texts.h"

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hxr::setup;
    if (argc > 1) {
        QCoreApplication app(argc, argv);
        LoadSetupLanguage(hxr::transfer::CatalogueFolders());
        QStringList args = QCoreApplication::arguments();
        args.removeFirst();
        return RunCommandLine(args);
    }
    if (!HasDisplay()) {
        LoadSetupLanguage(hxr::transfer::CatalogueFolders());
        PrintUsage(false);
        return 2;
    }
    QApplication app(argc, argv);
    LoadSetupLanguage(hxr::transfer::CatalogueFolders());
    SetupDialog dialog(DialogTarget{TargetRoot(), InstallerFolder().toStdString()});
    dialog.exec();
    return 0;
}
