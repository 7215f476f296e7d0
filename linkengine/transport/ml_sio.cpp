#include "linkengine/transport/ml_sio.h"

#include <chrono>
#include <thread>

#include "linkengine/transport/sio_discovery.h"
#include "platform/sys_error.h"

namespace {

constexpr long kFinalizeTimeout = 10;
constexpr int kAnswerSettleMs = 10;

SioComLink::Watch WatchFor(int cradle_type) {
    return cradle_type == HXCOMM_CRADLE_USB ? SioComLink::Watch::kAlways
                                            : SioComLink::Watch::kIfPresentAtStart;
}

}  // namespace

ML_Sio::ML_Sio(uint16_t port_no) : ML_Sio(port_no, HXCOMM_CRADLE_COM) {}

ML_Sio::ML_Sio(uint16_t port_no, int cradle_type)
    : port_no_(port_no),
      cradle_type_(cradle_type),
      link_(std::make_unique<SioComLink>(port_no, WatchFor(cradle_type))),
      low_(*link_),
      state_(low_) {
    RegisterCancelFlag(state_.CancelFlag());
}

void ML_Sio::Finalizer() {
    state_.Disconnect(kFinalizeTimeout);
}

long ML_Sio::OpenPort() {
    switch (link_->Open()) {
        case 0:
            return 0;
        case plat::kErrFileNotFound:
            return ML_NOTFOUND;
        case plat::kErrAccessDenied:
            return ML_INUSE;
        default:
            return ML_FAILURE;
    }
}

long ML_Sio::OpenSniffPort(int, int) {
    return OpenPort();
}

long ML_Sio::OpenConnectPort(int, int) {
    return OpenPort();
}

void ML_Sio::StartLink() {
    link_->Start([this](std::span<const uint8_t> frame) { state_.OnFrame(frame); },
                 [this] { state_.OnDamagedFrame(); });
}

long ML_Sio::Connect(long timeout) {
    // Opening the port again would cut a link that is up.
    if (state_.state() != SioState::kClosed) return ML_INUSE;
    const long r = OpenConnectPort(0, 0);
    if (r != 0) return r;
    StartLink();
    return state_.Connect(timeout);
}

long ML_Sio::Sniff(long timeout) {
    if (state_.state() != SioState::kClosed) return ML_INUSE;
    const long r = OpenSniffPort(0, 0);
    if (r != 0) return r;
    StartLink();
    return state_.Sniff(timeout);
}

int ML_Sio::IsConnect() {
    return state_.IsConnect();
}

long ML_Sio::Disconnect(long timeout) {
    return state_.Disconnect(timeout);
}

long ML_Sio::Recv(char* buf, long size, long timeout) {
    return state_.Recv(buf, size, timeout);
}

long ML_Sio::Send(const char* buf, long size, long timeout) {
    return state_.Send(buf, size, timeout);
}

int ML_Sio::HasRecvData() {
    return state_.HasRecvData();
}

void ML_Sio::Cancel() {
    state_.Cancel();
}

uint16_t ML_Sio::GetMaxSendSize() {
    return state_.GetMaxSendSize();
}

const char* ML_Sio::GetInternalError() {
    return state_.GetInternalError();
}

void ML_Sio::ClearInternalError() {
    state_.ClearInternalError();
}

uint16_t ML_Sio::GetExpectedBaudRate() {
    return state_.GetExpectedBaudRate();
}

long ML_Sio::PreConnect(uint16_t*, _HTVersionInfo&, discovery_flg_t, uint32_t) {
    return ML_TIMEOUT;
}

long ML_Sio::PreConnect(uint16_t* value, int discovery_request, uint32_t param) {
    _HTVersionInfo version{};
    return PreConnect(value, version,
                      discovery_request ? HXCOMM_DISCOVER_ONLY : HXCOMM_DISCOVER_CONNECT, param);
}

long ML_Sio::PreSniff() {
    if (state_.state() != SioState::kClosed) return ML_INUSE;
    const long r = OpenPort();
    if (r != 0) return r;
    ComPort& com = link_->com();

    sio::DiscoveryReader reader;
    const uint32_t start = ComTickMs();
    uint8_t input[256];
    while (!reader.done() && ComTickMs() - start < static_cast<uint32_t>(sio::kDiscoveryWaitMs)) {
        const long n = com.Read(input, sizeof input);
        for (long i = 0; i < n && !reader.Feed(input[i]); ++i) {
        }
        if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!reader.done()) {
        com.Close();
        return ML_TIMEOUT;
    }
    sio::DiscoveryPacket packet = reader.packet();
    if (packet.code == sio::kDiscoveryEnquiry) {
        for (uint8_t b : sio::DiscoveryAnswer(packet)) com.PutByte(b);
        com.Flush();
        // Closing purges whatever the driver still holds; give the answer a moment to leave.
        std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerSettleMs));
        packet.code = sio::kDiscoveryAck;
    }
    com.Close();
    return sio::DiscoveryResult(packet);
}

void ML_Sio::Rotate() {
    state_.Rotate();
}
