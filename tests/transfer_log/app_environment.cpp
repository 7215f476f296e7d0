// The log tests deliver entries through a real event loop.
#include "support/qt_core_environment.h"

HXR_QT_CORE_ENVIRONMENT("transfer_log");
