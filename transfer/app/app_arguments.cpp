#include "transfer/app/app_arguments.h"

namespace hxr::transfer::app {

AppArguments ParseArguments(const QStringList& args) {
    if (args.isEmpty()) return {AppCommand::kInteractive, {}};
    if (args.size() == 1) {
        const QString& only = args.front();
        if (only == QLatin1String("-d")) return {AppCommand::kService, {}};
        if (only == QLatin1String("--help")) return {AppCommand::kHelp, {}};
        if (only == QLatin1String("--version")) return {AppCommand::kVersion, {}};
        return {AppCommand::kUsageError, only};
    }
    // A switch that must stand alone is not the offender when something follows it.
    for (const QString& a : args) {
        if (a != QLatin1String("-d") && a != QLatin1String("--help") &&
            a != QLatin1String("--version")) {
            return {AppCommand::kUsageError, a};
        }
    }
    return {AppCommand::kUsageError, args.at(1)};
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList out;
    for (int i = 1; i < argc; ++i) out << QString::fromLocal8Bit(argv[i]);
    return out;
}

}  // namespace hxr::transfer::app
