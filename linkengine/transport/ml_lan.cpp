/*
 * Carries session packets over TCP by forwarding to a LanLink and turning its results into ML_
 * codes. A set-up goes through Begin, then through CallOut, WaitForCall or WaitHandedIn, depending
 * on which side opens the connection. After that Send and Recv move packets, each with a countdown
 * of its own. The link is held by reference and may be shared, so IsConnect reports the state of
 * the link and not of this object.
 */
#include "linkengine/transport/ml_lan.h"

#include <cstring>

#include "linkengine/transport/ml_factory.h"
#include "linkengine/transport/wake_up_port.h"

namespace {

constexpr long kCloseTimeout = 5;
constexpr uint16_t kMaxPacketSize = 2048;
constexpr uint16_t kNoBaudRate = 15;

// There is no default case, so a compiler can warn when a new Setup value is not handled here;
// until then such a value ends as ML_FAILURE.
long FromSetup(lan::Setup s) {
    switch (s) {
        case lan::Setup::Ok:
            return 0;
        case lan::Setup::NotFound:
            return ML_NOTFOUND;
        case lan::Setup::AlreadyOpen:
            return ML_INUSE;
        case lan::Setup::Cancelled:
            return ML_CANCELED;
        case lan::Setup::ListenTimeout:
            return ML_TIMEOUT;
        case lan::Setup::Failure:
            break;
    }
    return ML_FAILURE;
}

// The blocks of a data phase come in runs, and the side sending them always sends or waits for
// something else after the last one (its final result, or the receiver's answer), so they may
// wait and go out together: a system call and a wake-up of the peer per block saved. A session
// packet starts with its type code, little-endian; these two are the data blocks.
bool IsDataBlock(const char* buf, long size) {
    if (buf == nullptr || size < 2) return false;
    // The casts to unsigned char keep a byte of 0x80 or more from being sign-extended. The bytes
    // 08 00 give 8, a data block; 00 08 give 2048, which is not.
    const unsigned type = static_cast<unsigned char>(buf[0]) |
                          static_cast<unsigned>(static_cast<unsigned char>(buf[1])) << 8;
    return type == 3 || type == 8;
}

// A port out of range becomes 0 instead of wrapping: without the test 70000 would turn into 4464.
uint16_t ToPort(int port) {
    return port < 0 || port > 65535 ? 0 : static_cast<uint16_t>(port);
}

}  // namespace

ML_IrDA::ML_IrDA(LanLink& link, const char* address, int port) : link_(link), port_(port) {
    // Lets MiddleLayer::ClearCancel drop a cancel that is held in the link, not in this object.
    RegisterCancelFlag(link_.CancelFlag());
    // address_ starts zero-filled and its last byte is never written, so the text stays
    // terminated; a null address leaves it empty.
    if (address != nullptr) std::memcpy(address_, address, strnlen(address, sizeof address_ - 1));
}

ML_IrDA::ML_IrDA(const char* address, int port)
    : ML_IrDA(ML_Factory::ProcessLan(), address, port) {}

void ML_IrDA::Finalizer() {
    if (IsConnect()) Disconnect(kCloseTimeout);
    socket_released_ = true;
}

void ML_IrDA::Reset() {
    if (IsConnect()) Disconnect(kCloseTimeout);
}

long ML_IrDA::Begin(long timeout) {
    // Tested before anything is changed, so a refused set-up leaves the cancel flag and the
    // countdown of the running link alone.
    if (link_.IsConnected()) return ML_INUSE;
    BeginTransfer(timeout);
    socket_released_ = false;
    return 0;
}

void ML_IrDA::BeginTransfer(long timeout) {
    // A cancel set before this point is dropped; one that comes later stays set for the operation
    // that follows.
    link_.ClearCancel();
    link_.SetCountdown(timeout);
}

long ML_IrDA::CallOut(bool wake_up, lan::FirstWord first) {
    const long r =
        FromSetup(link_.ConnectTo(address_, ToPort(port_), wake_up, lan::WakeUpPort(), first));
    if (r != 0) socket_released_ = true;
    return r;
}

long ML_IrDA::WaitForCall(const char* address) {
    const long r = FromSetup(link_.ListenOn(address, ToPort(port_)));
    if (r != 0) socket_released_ = true;
    return r;
}

long ML_IrDA::WaitHandedIn(long timeout) {
    // Raised just for the length of the wait. StartLanSv, running on another thread, passes this
    // flag to HandIn to show whether a Sniff is there to take the socket.
    waiting_handed_in_ = true;
    const long r = WaitLanSv(timeout < 0 ? lan::kForever : timeout);
    waiting_handed_in_ = false;
    return r;
}

long ML_IrDA::Connect(long timeout) {
    if (const long r = Begin(timeout)) return r;
    return CallOut(true, lan::FirstWord::Ours);
}

long ML_IrDA::Sniff(long timeout) {
    if (const long r = Begin(timeout)) return r;
    return WaitForCall(address_);
}

int ML_IrDA::IsConnect() {
    return link_.IsConnected() ? 1 : 0;
}

long ML_IrDA::Disconnect(long timeout) {
    if (!link_.IsConnected()) return ML_NOTCONNECT;
    // Gives the close its own time instead of what the last transfer left over. Unlike
    // BeginTransfer, this does not clear a pending cancel.
    link_.SetCountdown(timeout);
    link_.OrderlyClose();
    return 0;
}

long ML_IrDA::Recv(char* buf, long size, long timeout) {
    // A link that was lost is reported apart from one that is simply not up.
    if (!link_.IsConnected()) return link_.WentDown() ? ML_LINKDOWN : ML_NOTCONNECT;
    BeginTransfer(timeout);
    return link_.RecvPacket(buf, size);
}

long ML_IrDA::Send(const char* buf, long size, long timeout) {
    if (!link_.IsConnected()) return link_.WentDown() ? ML_LINKDOWN : ML_NOTCONNECT;
    BeginTransfer(timeout);
    // The last argument marks a packet that may be held back and sent together with the ones after
    // it.
    return link_.SendPacket(buf, size, IsDataBlock(buf, size));
}

int ML_IrDA::HasRecvData() {
    return link_.HasData() ? 1 : 0;
}

void ML_IrDA::Cancel() {
    link_.Cancel();
}

uint16_t ML_IrDA::GetMaxSendSize() {
    return kMaxPacketSize;
}
uint16_t ML_IrDA::GetExpectedBaudRate() {
    return kNoBaudRate;
}

// These links have no discovery step, so the call ends at once and leaves value and version
// untouched.
long ML_IrDA::PreConnect(uint16_t*, _HTVersionInfo&, discovery_flg_t, uint32_t) {
    return ML_TIMEOUT;
}

long ML_IrDA::PreConnect(uint16_t* value, int discovery_request, uint32_t param) {
    _HTVersionInfo version{};
    return PreConnect(value, version,
                      discovery_request ? HXCOMM_DISCOVER_ONLY : HXCOMM_DISCOVER_CONNECT, param);
}

long ML_IrDA::PreSniff() {
    return ML_TIMEOUT;
}

void ML_IrDA::StartLanSv(uint32_t socket) {
    link_.HandIn(static_cast<int>(socket), waiting_handed_in_);
}

long ML_IrDA::WaitLanSv(long timeout) {
    return FromSetup(link_.AwaitHandedIn(timeout));
}

long ML_FastLanCl::Sniff(long timeout) {
    if (const long r = Begin(timeout)) return r;
    // The terminal answers the call with its connect request, which may already be here.
    return CallOut(false, lan::FirstWord::Peers);
}

long ML_FastLanSv::Connect(long timeout) {
    if (const long r = Begin(timeout)) return r;
    // The address of the record is not used here; only its port counts.
    return WaitForCall("0.0.0.0");
}

long ML_FastLanSv2::Sniff(long timeout) {
    if (const long r = Begin(timeout)) return r;
    // Opens no socket itself: the connection arrives through StartLanSv, and neither address nor
    // port is used.
    return WaitHandedIn(timeout);
}
