// The start-up steps both programs share, after the language and the mode are known: the data
// folder, the settings file, the single-instance token, the communication log and the program
// folder. Failures end start-up with the status the program exits with.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ipc_named_token.h"
#include "transfer/core/comm_log_writer.h"

namespace hxr::transfer::app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct AppStartup {
    bool ok = false;
    int exit_status = kExitFailed;  // when not ok
    QString settings_path;
    QString program_folder;
    plat::ipc::NamedToken token;  // held only while it keeps further instances out
    std::unique_ptr<CommLogWriter> log;
};

struct StartupFace {
    bool service = false;
    // Shows a text the user must see (a box in the interactive program).
    std::function<void(const QString& text)> show;
    // The screen asked for on the command line (-1: none), carried to a running instance that
    // refuses this one.
    int screen = -1;
};

AppStartup RunStartupSteps(const StartupFace& face);

// The rights step at the end of the program: the settings file is shared with the other
// instances of the machine.
void ShareSettingsFile(const QString& settings_path);

}  // namespace hxr::transfer::app
