#include "linkengine/session/messages_connect.h"

HXCOMM_RESULT ConDisconnect::OnResponse(CMessage* answer) {
    if (!ExpectAnswer(answer, kTypeResDisconnect)) return HXCOMM_OTHER;
    const auto* res = dynamic_cast<const ResDisconnect*>(answer);
    return res && res->GetStatus() == ResDisconnect::kDone ? HXCOMM_OK : HXCOMM_REFUSED;
}
