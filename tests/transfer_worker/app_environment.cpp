// The worker tests load texts and open the log through Qt.
#include "support/qt_core_environment.h"

HXR_QT_CORE_ENVIRONMENT("transfer_worker");
