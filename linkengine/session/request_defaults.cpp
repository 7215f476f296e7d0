// Client and server behaviour of a request that defines none of its own.
#include "linkengine/session/comm_client.h"
#include "linkengine/session/message.h"

HXCOMM_RESULT CRequest::Request(CommClient& client, uint32_t timeout) {
    return client.SendAndWait(this, timeout);
}

HXCOMM_RESULT CRequest::Execute(CommServer&) {
    return HXCOMM_OK;
}
