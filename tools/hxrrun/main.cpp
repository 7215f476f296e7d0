// hxrrun COMMAND [ARGS]: drives the transfer application's core without its screens, on the
// data folder the application uses (HXR_DATA_DIR chooses another).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "tools/hxrrun/command.h"
#include "tools/hxrrun/settings_command.h"

namespace {

using namespace hxrrun;

constexpr Command kCommands[] = {
    {"settings", "show [--service-mode] [--reveal] | save [--service-mode]",
     "show: print the settings as one JSON object (credentials as \"***\" unless\n"
     "    --reveal); save: load and save them all (plain credentials get protected).\n"
     "    --service-mode loads and saves as the service's child does",
     RunSettings},
};

void PrintHelp(std::FILE* to) {
    std::fputs(
        "Usage: hxrrun COMMAND [ARGS]\n"
        "       hxrrun --help\n\n"
        "Runs the transfer application's core without screens, on its data folder\n"
        "(HXR_DATA_DIR, else /var/lib/hxr/DataTransferSoftware/ when writable, else\n"
        "~/.local/share/hxr/DataTransferSoftware/).\n\n"
        "Commands:\n",
        to);
    for (const Command& c : kCommands)
        std::fprintf(to, "  %s %s\n    %s\n", c.name, c.usage, c.help);
    std::fputs("\nExit status: 0 done, 1 failed (one line on standard error), 2 bad arguments.\n",
               to);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) {
        PrintHelp(stderr);
        return kExitUsage;
    }
    if (args.front() == QLatin1String("--help") || args.front() == QLatin1String("-h")) {
        PrintHelp(stdout);
        return kExitOk;
    }
    for (const Command& c : kCommands) {
        if (args.front() == QLatin1String(c.name)) return c.run(args.mid(1));
    }
    std::fprintf(stderr, "hxrrun: unknown command \"%s\"\n",
                 args.front().toLocal8Bit().constData());
    PrintHelp(stderr);
    return kExitUsage;
}
