#include "linkengine/session/comm_term.h"

DebugLog* LogOf(const CommTerm* term) {
    return term ? &const_cast<CommTerm*>(term)->Log() : nullptr;
}
