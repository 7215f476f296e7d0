// One command of hxrrun: its name, a line of usage and what runs it.
#pragma once

#include <QStringList>

namespace hxrrun {

// Exit statuses: done, failed (one line on standard error), bad arguments (usage).
enum Exit : int {
    kExitOk = 0,
    kExitFailed = 1,
    kExitUsage = 2,
};

struct Command {
    const char* name;
    const char* usage;  // the arguments after the name
    const char* help;   // what it does, for --help
    int (*run)(const QStringList& args);
};

}  // namespace hxrrun
