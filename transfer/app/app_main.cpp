/*
 * Decides what this process becomes: a short answer on a standard stream, the service host or the
 * interactive program. The language is loaded before the arguments are parsed, because even usage
 * errors are worded from the catalogue. An interactive start needs a named display and then either
 * runs the given desktop function or replaces the process with the desktop program.
 */
#include "transfer/app/app_main.h"

#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hxcomm.h"
#include "platform/proc_paths.h"
#include "transfer/app/app_arguments.h"
#include "transfer/app/app_startup.h"
#include "transfer/app/app_texts.h"
#include "transfer/app/service_host.h"
#include "transfer/core/language_select.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/texts.h"

namespace hxr::transfer::app {
namespace {

constexpr char kProgram[] = "HxrTransfer";
constexpr char kDesktopProgram[] = "HxrTransferDesktop";

void PrintVersion() {
    PrintText(stdout,
              TextF(kTextVersion,
                    {QString::fromLatin1(kProgram), QStringLiteral(HXR_APP_VERSION),
                     QString::fromLatin1(hxcommGetVersion()), QString::fromLatin1(qVersion())}),
              false);
}

// Replaces this process with the desktop program; returns only when that failed.
int ExecDesktop(char** argv) {
    const std::string dir = plat::proc::SelfExeDir();
    std::string path = plat::proc::FindProgramIn(kDesktopProgram, {dir});
    // Stands when the program is not found, so that case reads like a failed exec of a missing
    // file.
    int err = ENOENT;
    if (!path.empty()) {
        // The array points into path and argv, so path must not change before execv. The arguments
        // are passed on unchanged, which lets the desktop program read --screen again, and execv
        // needs the closing null.
        std::vector<char*> args{path.data()};
        for (char** a = argv + 1; *a != nullptr; ++a) args.push_back(*a);
        args.push_back(nullptr);
        ::execv(path.c_str(), args.data());
        // Saved at once, since later calls may overwrite errno.
        err = errno;
    } else {
        path = dir + "/" + kDesktopProgram;
    }
    PrintText(stderr, TextF(kTextDesktopFailed, {QString::fromStdString(path),
                                                 QString::fromLocal8Bit(std::strerror(err))}));
    return kExitFailed;
}

}  // namespace

bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        // A variable set to an empty text counts as not set.
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

int RunApplication(int argc, char** argv, DesktopHost desktop) {
    // A missing or damaged catalogue is told on standard error; Japanese stands in.
    (void)LoadTransferLanguage();
    const AppArguments args = ParseArguments(ArgumentsOf(argc, argv));
    switch (args.command) {
        case AppCommand::kHelp:
            PrintText(stdout, Text(kTextUsage), false);
            return kExitOk;
        case AppCommand::kVersion:
            PrintVersion();
            return kExitOk;
        case AppCommand::kUsageError:
            PrintText(stderr, TextF(args.error_text, {args.offending}));
            // The error above is squeezed onto one line, while the usage text keeps its line
            // breaks.
            PrintText(stderr, Text(kTextUsage), false);
            return kExitUsage;
        case AppCommand::kService:
            // Set before the host starts, so that the mode is in place for everything it does.
            SetServiceMode(true);
            return RunServiceHost(argc, argv);
        case AppCommand::kInteractive:
            break;
    }
    // Qt would abort without a display; a plain line says what to do instead.
    if (!DisplayNamed()) {
        // This test comes before the exec as well, so the message appears without the desktop
        // program being started.
        PrintText(stderr, Text(kTextNoDisplay));
        return kExitFailed;
    }
    return desktop != nullptr ? desktop(argc, argv) : ExecDesktop(argv);
}

}  // namespace hxr::transfer::app
