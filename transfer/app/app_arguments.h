// The command line of HxrTransfer: nothing (interactive), "--screen auto1|auto2|log"
// (interactive, that screen opened after start-up), exactly "-d" (service mode), "--help" or
// "--version" alone. Anything else is a usage error.
#pragma once

#include <QString>
#include <QStringList>

#include "transfer/app/app_texts.h"

namespace hxr::transfer::app {

enum class AppCommand { kInteractive, kService, kHelp, kVersion, kUsageError };

struct AppArguments {
    AppCommand command = AppCommand::kInteractive;
    QString offending;                      // the first argument that made the usage error
    int error_text = kTextUnknownArgument;  // what is said about it (%1 the offending text)
    int screen = -1;  // interactive: the screen to open after start-up (-1: the launcher)
};

// `args` without the program name.
AppArguments ParseArguments(const QStringList& args);

// The screen a --screen value names (auto1 4, auto2 5, log 6); -1 for any other text.
int ScreenNamed(const QString& name);

// The arguments of main() as texts, without the program name.
QStringList ArgumentsOf(int argc, char** argv);

}  // namespace hxr::transfer::app
