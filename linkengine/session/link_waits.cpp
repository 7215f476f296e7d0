#include "linkengine/session/link_waits.h"

#include "linkengine/transport/ml_lan_socket.h"

void CancelLinkWaits() {
    SetLanCancel();
}

bool AnyLinkSocketOpen() {
    return lan::AnySocketOpen();
}
