// The exported connection and file functions: arguments first, then the handle, then the
// connection state; everything else is the proxy's (which passes its results through).
#include <hxcomm.h>

#include <memory>

#include "linkapi/handle_manager.h"
#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/version.h"
#include "platform/msg_api.h"

namespace {

using hxapi::HandleManager;

constexpr int kMinTimeout = 1;
constexpr int kMaxTimeout = 50;
constexpr int kStateMask = 3;  // the connection part of the state; 4 marks a running request
constexpr int kConnected = 1;
constexpr const char kEmptyPatternListing[] = "\\Windows\\kernel.dll\\";

bool BadTimeout(int timeout) {
    return timeout < kMinTimeout || timeout > kMaxTimeout;
}

std::shared_ptr<CommProxy> Find(HXCOMM_HANDLE handle) {
    return HandleManager::Instance().Find(handle);
}

bool Connected(CommProxy& proxy) {
    return (proxy.IsConnect() & kStateMask) == kConnected;
}

uint32_t Seconds(int timeout) {
    return static_cast<uint32_t>(timeout);
}

}  // namespace

extern "C" {

HXCOMM_HANDLE hxcommCreateHTHandle(HXCOMM_HTInfo* ht, HXCOMM_Param* param) {
    if (!ht || !param) return 0;
    if (param->hwnd != 0 && !plat::msg::IsWindow(param->hwnd)) return 0;
    return HandleManager::Instance().Insert(std::make_unique<CommProxy>(ht, param, nullptr));
}

int hxcommCloseHTHandle(HXCOMM_HANDLE handle) {
    return HandleManager::Instance().Remove(handle) ? 1 : 0;
}

HXCOMM_RESULT hxcommGetHTInfo(HXCOMM_HANDLE handle, HXCOMM_HTInfo* ht, HXCOMM_Param* param) {
    if (!ht && !param) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    proxy->GetInfo(ht, param, 0);
    return HXCOMM_OK;
}

HXCOMM_RESULT hxcommConnect(HXCOMM_HANDLE handle, int timeout) {
    if (BadTimeout(timeout)) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if ((proxy->IsConnect() & kStateMask) != 0) return HXCOMM_INUSE;
    return proxy->Connect(Seconds(timeout));
}

HXCOMM_RESULT hxcommDisconnect(HXCOMM_HANDLE handle, int timeout) {
    if (BadTimeout(timeout)) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if (!Connected(*proxy)) return HXCOMM_NOTCONNECT;
    return proxy->Disconnect(Seconds(timeout));
}

int hxcommIsConnect(HXCOMM_HANDLE handle) {
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    // The control block of a dead agent shows its last state; the caller learns it is gone.
    if (proxy->AgentEnded()) return HXCOMM_NETDOWN;
    return proxy->IsConnect() & kStateMask;
}

HXCOMM_RESULT hxcommListen(HXCOMM_HANDLE handle) {
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if ((proxy->IsConnect() & kStateMask) != 0) return HXCOMM_INUSE;
    return proxy->Listen(0);
}

HXCOMM_RESULT hxcommStopListening(HXCOMM_HANDLE handle) {
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    return proxy->StopListening();
}

HXCOMM_RESULT hxcommPutFile(HXCOMM_HANDLE handle, const char* local, const char* remote,
                            int timeout, int overwrite, int createfolder) {
    if (BadTimeout(timeout)) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if (!Connected(*proxy)) return HXCOMM_NOTCONNECT;
    return proxy->PutFile(local, remote, Seconds(timeout), overwrite, createfolder);
}

HXCOMM_RESULT hxcommGetFile(HXCOMM_HANDLE handle, const char* remote, const char* local,
                            int timeout) {
    if (BadTimeout(timeout)) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if (!Connected(*proxy)) return HXCOMM_NOTCONNECT;
    return proxy->GetFile(remote, local, Seconds(timeout));
}

HXCOMM_RESULT hxcommCancel(HXCOMM_HANDLE handle) {
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    switch (proxy->IsConnect()) {
        case 0:
        case 2:
            return HXCOMM_NOTCONNECT;
        case 1:
            return HXCOMM_INCOMPLETE;  // connected, nothing running
        case 4:
        case 5:
            return proxy->Cancel();
        default:
            return HXCOMM_OTHER;
    }
}

HXCOMM_RESULT hxcommFindFile(HXCOMM_HANDLE handle, const char* pattern, int* count, int timeout) {
    if (BadTimeout(timeout)) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if (!Connected(*proxy)) return HXCOMM_NOTCONNECT;
    if (!pattern) return HXCOMM_INCOMPLETE;
    if (*pattern == '\0') pattern = kEmptyPatternListing;
    return proxy->FindFile(pattern, count, Seconds(timeout));
}

HXCOMM_RESULT hxcommFindFileNext(HXCOMM_HANDLE handle, HXCOMM_FileInfo* info) {
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if (!Connected(*proxy)) return HXCOMM_NOTCONNECT;
    return proxy->FindFileNext(info);
}

HXCOMM_RESULT hxcommRenameFile(HXCOMM_HANDLE handle, const char* existfilename,
                               const char* newfilename, int timeout) {
    if (BadTimeout(timeout)) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if (!Connected(*proxy)) return HXCOMM_NOTCONNECT;
    return proxy->RenameFile(existfilename, newfilename, Seconds(timeout));
}

HXCOMM_RESULT hxcommRemoveFile(HXCOMM_HANDLE handle, const char* name, int timeout) {
    if (BadTimeout(timeout)) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    if (!Connected(*proxy)) return HXCOMM_NOTCONNECT;
    return proxy->RemoveFile(name, Seconds(timeout));
}

HXCOMM_RESULT hxcommStopRemoteServer(HXCOMM_HANDLE handle, HXCOMM_RESULT code, int timeout) {
    if (BadTimeout(timeout)) return HXCOMM_INCOMPLETE;
    const auto proxy = Find(handle);
    if (!proxy) return HXCOMM_NOTINITIALISED;
    return proxy->StopRemoteServer(code, Seconds(timeout));
}

const char* hxcommGetVersion(void) {
    return hxr::kLinkLibraryVersion;
}

}  // extern "C"
