/*
 * Sorts the command line into one AppArguments record and leaves printing and exiting to the
 * caller. --screen is looked for first, at any position, because it is the one switch that takes a
 * value. Otherwise a lone argument is matched against the known switches, and anything longer is a
 * usage error that names a single offending text.
 */
#include "transfer/app/app_arguments.h"

#include "transfer/core/view_state.h"

namespace hxr::transfer::app {
namespace {

const QLatin1String kScreenSwitch("--screen");

AppArguments Command(AppCommand command) {
    AppArguments out;
    out.command = command;
    return out;
}

AppArguments UsageError(const QString& offending, int text = kTextUnknownArgument) {
    return {AppCommand::kUsageError, offending, text, -1};
}

// "--screen <name>" stands alone, and never with "-d" (the service's instance has no screen).
AppArguments ParseScreen(const QStringList& args, qsizetype at) {
    // Tested before the value is read, so "--screen -d" reports the clash and not a bad screen
    // name.
    if (args.contains(QLatin1String("-d"))) {
        return UsageError(QLatin1String("-d"), kTextScreenWithService);
    }
    if (at + 1 >= args.size()) return UsageError(kScreenSwitch, kTextScreenMissing);
    const QString& name = args.at(at + 1);
    const int screen = ScreenNamed(name);
    if (screen < 0) return UsageError(name, kTextBadScreen);
    // A second --screen is refused here too: in "--screen log --screen auto1" the argument at
    // index 2 is the offender.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (i != at && i != at + 1) return UsageError(args.at(i));
    }
    return {AppCommand::kInteractive, {}, kTextUnknownArgument, screen};
}

}  // namespace

int ScreenNamed(const QString& name) {
    if (name == QLatin1String("auto1")) return kScreenAuto1;
    if (name == QLatin1String("auto2")) return kScreenAuto2;
    if (name == QLatin1String("log")) return kScreenLogView;
    return -1;
}

AppArguments ParseArguments(const QStringList& args) {
    // The defaults of AppArguments already mean an interactive start at the launcher.
    if (args.isEmpty()) return {};
    if (const qsizetype at = args.indexOf(kScreenSwitch); at >= 0) return ParseScreen(args, at);
    if (args.size() == 1) {
        const QString& only = args.front();
        if (only == QLatin1String("-d")) return Command(AppCommand::kService);
        if (only == QLatin1String("--help")) return Command(AppCommand::kHelp);
        if (only == QLatin1String("--version")) return Command(AppCommand::kVersion);
        return UsageError(only);
    }
    // A switch that must stand alone is not the offender when something follows it.
    for (const QString& a : args) {
        if (a != QLatin1String("-d") && a != QLatin1String("--help") &&
            a != QLatin1String("--version")) {
            return UsageError(a);
        }
    }
    // Only known switches are left, and at least two of them, so index 1 exists: "-d --help"
    // blames --help.
    return UsageError(args.at(1));
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList out;
    for (int i = 1; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]);
    return out;
}

}  // namespace hxr::transfer::app
