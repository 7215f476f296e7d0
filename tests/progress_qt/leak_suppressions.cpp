// Leak checks of sanitizer builds: the system's font library keeps its configuration for the
// life of any process that shows a Qt window (this program, and the agents it starts, which get
// the same list through LSAN_OPTIONS).
#include "tests/progress_qt/window_support.h"

extern "C" const char* __lsan_default_suppressions() {
    return windowtest::kLeakSuppressions;
}
