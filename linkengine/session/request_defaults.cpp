// Client and server behaviour of a plain request until the session layer provides its own.
#include "linkengine/session/message.h"

HXCOMM_RESULT CRequest::Request(CommClient&, uint32_t) {
    return HXCOMM_OTHER;
}

HXCOMM_RESULT CRequest::Execute(CommServer&) {
    return HXCOMM_OK;
}
