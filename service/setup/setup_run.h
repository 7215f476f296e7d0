// Carrying out a plan on its target. An install that fails halfway reverses what this run made,
// newest first, and never touches what was there before; an uninstall stops at the failing step
// (what it removed cannot be brought back).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "service/setup/setup_plan.h"

namespace hxr::setup {

// Runs a command (argv[0] looked up on PATH). 0 when it exited with 0; otherwise false with
// one line saying why.
using CommandRunner =
    std::function<bool(const std::vector<std::string>& argv, std::string* failure)>;

// The runner for real: a child process with the installer's standard output and error.
bool RunCommand(const std::vector<std::string>& argv, std::string* failure);

struct RunOutcome {
    bool done = false;
    std::string failure;  // one line, when not done
};

RunOutcome RunPlan(const Plan& plan, Action action, const TargetRoot& root,
                   const CommandRunner& run = RunCommand);

}  // namespace hxr::setup
