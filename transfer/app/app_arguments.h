// The command line of HxrTransfer: nothing (interactive), exactly "-d" (service mode), "--help"
// or "--version" alone. Anything else is a usage error.
#pragma once

#include <QString>
#include <QStringList>

namespace hxr::transfer::app {

enum class AppCommand { kInteractive, kService, kHelp, kVersion, kUsageError };

struct AppArguments {
    AppCommand command = AppCommand::kInteractive;
    QString offending;  // the first argument that made the usage error
};

// `args` without the program name.
AppArguments ParseArguments(const QStringList& args);

// The arguments of main() as texts, without the program name.
QStringList ArgumentsOf(int argc, char** argv);

}  // namespace hxr::transfer::app
