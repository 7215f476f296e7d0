// hxrrun COMMAND [ARGS]: drives the transfer application's core without its screens, on the
// data folder the application uses (HXR_DATA_DIR chooses another).
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "tools/hxrrun/auto_command.h"
#include "tools/hxrrun/command.h"
#include "tools/hxrrun/listen_command.h"
#include "tools/hxrrun/resolve_command.h"
#include "tools/hxrrun/schedule_command.h"
#include "tools/hxrrun/settings_command.h"

namespace {

using namespace hxrrun;

// The one list of commands: main looks the name up here and PrintHelp prints from it, so a new
// command needs a row here and nothing else in those two functions. The later lines of a help text
// carry their own four spaces, because the format in PrintHelp indents just the first.
constexpr Command kCommands[] = {
    {"settings", "show [--service-mode] [--reveal] | save [--service-mode]",
     "show: print the settings as one JSON object (credentials as \"***\" unless\n"
     "    --reveal); save: load and save them all (plain credentials get protected).\n"
     "    --service-mode loads and saves as the service's child does",
     RunSettings},
    {"listen", "[--seconds S] [--service-mode]",
     "the listen block ([TermServerParam]) until S seconds passed or SIGINT/SIGTERM, then\n"
     "    stops listening; the log goes to the data folder, its simple lines to standard\n"
     "    error. 0 when it listened and stopped, 1 when it could not listen",
     RunListen},
    {"auto", "1|2",
     "runs that automatic setting now on its selected destinations (SIGINT/SIGTERM\n"
     "    cancels); one JSON line per destination and command: destination, kind, local,\n"
     "    remote, new, success, code. 0 only when every command succeeded",
     RunAuto},
    {"schedule", "1|2 --now TIME [--runs K] [--save]",
     "the K (default 1) next run times of that setting, each run taken as started 30 s\n"
     "    after its time; TIME and the output are local time with offset, e.g.\n"
     "    2026-03-29T01:00:00+01:00. --save writes the moved OpeningDay back",
     RunSchedule},
    {"resolve", "NAME [--attempts N] [--wait MS]",
     "asks the name responder (UDP 127.0.0.1:DefNIPort) for that terminal's address\n"
     "    (default 3 attempts of 1000 ms); prints it, 0 found, 1 not",
     RunResolve},
};

// The stream is a parameter because help that was asked for goes to standard output, while help
// after a mistake goes to standard error.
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
    // Has to exist before arguments() is called and before a command enters the Qt loop, and it
    // lives until main returns.
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // Tested after the program name is removed and before front(), which must not be called on an
    // empty list.
    if (args.isEmpty()) {
        PrintHelp(stderr);
        return kExitUsage;
    }
    // Only the first argument is looked at; in "hxrrun auto --help" the option is passed on to the
    // auto command.
    if (args.front() == QLatin1String("--help") || args.front() == QLatin1String("-h")) {
        PrintHelp(stdout);
        return kExitOk;
    }
    // The name must match exactly, including case. mid(1) drops it, so "hxrrun auto 1" calls
    // RunAuto with the single argument "1". The returned value becomes the exit status of the
    // process.
    for (const Command& c : kCommands) {
        if (args.front() == QLatin1String(c.name)) return c.run(args.mid(1));
    }
    std::fprintf(stderr, "hxrrun: unknown command \"%s\"\n",
                 args.front().toLocal8Bit().constData());
    PrintHelp(stderr);
    return kExitUsage;
}
