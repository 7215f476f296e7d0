// The service's failures: a class (1 set-up of signals and descriptors, 2 own path, 3 starting
// the application, 4 killing it) with the system's error number. The class is the exit status;
// the full code (class * 100000 + error) is what a person reads.
#pragma once

namespace hxr::service {

enum class ErrorClass : int { kSetup = 1, kOwnPath = 2, kStart = 3, kKill = 4 };

struct ServiceError {
    ErrorClass error_class = ErrorClass::kSetup;
    int error = 0;  // plat::SysError numbering (2 file not found, 5 access denied, ...)

    int ExitStatus() const { return static_cast<int>(error_class); }
    int Code() const { return static_cast<int>(error_class) * 100000 + error; }
};

}  // namespace hxr::service
