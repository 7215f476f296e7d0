#include "linkengine/transport/ml_sio.h"

ML_Sio::ML_Sio(uint16_t port_no) : port_no_(port_no) {}

void ML_Sio::Finalizer() {}
void ML_Sio::Reset() {}

long ML_Sio::Connect(long) {
    cancel_ = false;
    return ML_NOTFOUND;
}

long ML_Sio::Sniff(long) {
    cancel_ = false;
    return ML_NOTFOUND;
}

int ML_Sio::IsConnect() {
    return 0;
}
long ML_Sio::Disconnect(long) {
    return ML_NOTFOUND;
}
long ML_Sio::Recv(char*, long, long) {
    return ML_NOTFOUND;
}
long ML_Sio::Send(const char*, long, long) {
    return ML_NOTFOUND;
}
int ML_Sio::HasRecvData() {
    return 0;
}
void ML_Sio::Cancel() {
    cancel_ = true;
}
uint16_t ML_Sio::GetMaxSendSize() {
    return 2048;
}
uint16_t ML_Sio::GetExpectedBaudRate() {
    return 15;
}

long ML_Sio::PreConnect(uint16_t*, _HTVersionInfo&, discovery_flg_t, uint32_t) {
    return ML_TIMEOUT;
}

long ML_Sio::PreConnect(uint16_t* value, int discovery_request, uint32_t param) {
    _HTVersionInfo version{};
    return PreConnect(value, version,
                      discovery_request ? HXCOMM_DISCOVER_ONLY : HXCOMM_DISCOVER_CONNECT, param);
}

// No discovery packet can arrive while no port can be opened.
long ML_Sio::PreSniff() {
    return ML_TIMEOUT;
}
