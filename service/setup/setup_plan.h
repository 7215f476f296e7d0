// Installing and removing the service, computed as a plan first: the checks that refuse a
// request, then the steps that will run, each with what reverses it. The plan depends only on
// the request and on what was found on the target, so it is shown and tested without running
// anything.
#pragma once

#include <string>
#include <vector>

#include "service/setup/target_root.h"
#include "service/setup/target_state.h"

namespace hxr::setup {

inline constexpr const char* kServiceProgram = "HxrTransferService";  // 57347
inline constexpr const char* kDefaultServiceName = "HXR-FTSS";        // 57348

enum class Action { kInstall, kUninstall };

struct Request {
    Action action = Action::kInstall;
    std::string name = kDefaultServiceName;
    bool manual = false;  // install: not enabled, started by hand
    bool start = false;   // install: start it at once
    bool purge = false;   // uninstall: also the data folder and the account
    TargetRoot root;
    std::string program_folder;  // where HxrTransferService must be (the installer's folder)
    std::string display_name;    // Description= of the unit
    std::string description;     // its comment line
};

// Why a request is refused before anything is touched.
enum class Refusal {
    kNone,
    kBadName,         // not a valid service name
    kBadProgramPath,  // the service program's path holds a control character
    kNeedsRoot,       // the running system needs root
    kNoProgram,       // no executable HxrTransferService in the program folder
    kInUse,           // install: a unit of that name exists
    kNotInstalled,    // uninstall: no unit of that name was installed
};

struct Step {
    enum class Kind {
        kWriteUnit,   // text into path (0644), making missing folders
        kMakeFolder,  // path with mode, owned by the service's account when owned_by_account
        kRun,         // command
        kRemoveFile,  // path
        kRemoveTree,  // path and everything below it
    };
    Kind kind = Kind::kRun;
    std::string path;  // in target terms
    std::string text;
    unsigned mode = 0;
    bool owned_by_account = false;
    std::vector<std::string> command;
    std::vector<std::string> undo;  // the command that reverses a kRun step; empty for none
};

struct Plan {
    Refusal refusal = Refusal::kNone;
    std::vector<Step> steps;
};

Plan MakePlan(const Request& request, const TargetState& state);

// One line per step, as a person reads it ("write /etc/systemd/system/HXR-FTSS.service",
// "systemctl enable HXR-FTSS.service").
std::string Describe(const Step& step);

// The process exit status for a refusal: 1 bad input, 3 in use or not installed, 4 needs root.
int RefusalExitStatus(Refusal refusal);

}  // namespace hxr::setup
