// The one line a failed operation leaves on standard error:
//   hxrlink: get \RamDisk\a.txt: no such file or folder on the terminal (HXCOMM_FILENOTFOUND
//   (-309))
// what was being done, why (as far as this side can tell), and the result as "NAME (number)"
// for scripts to match.
#pragma once

#include <hxcomm_records.h>

#include <string>

namespace hxtools {

struct Failure {
    std::string what;  // "get \RamDisk\a.txt", "connect to 127.0.0.1:50000"
    std::string why;   // empty: the result's usual meaning
    HXCOMM_RESULT result = HXCOMM_OK;
};

// The usual meaning of a result, as the reason of a failure.
std::string Cause(HXCOMM_RESULT r);

// "<tool>: <what>: <why> (<NAME (number)>)"; without `what` when that is empty.
std::string ErrorLine(const std::string& tool, const Failure& f);

// Writes the line to standard error (nothing for HXCOMM_OK).
void PrintFailure(const std::string& tool, const Failure& f);

// The exit status of a run, from its first failure and the signal that stopped it (0 when
// none): 130 after SIGINT, 143 after SIGTERM, else 0 for HXCOMM_OK and 1 otherwise.
int RunStatus(HXCOMM_RESULT r, int signal_number);

}  // namespace hxtools
