// The sockets live on an event loop.
#include "support/qt_core_environment.h"

HXR_QT_CORE_ENVIRONMENT("transfer_remote");

// Qt 6.4 keeps the functor of a host lookup whose context object went away before the answer
// came; tests end controllers faster than a lookup of the host name answers. Only in the leak
// checker of the sanitizer build.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:lookupHost\n";
}
