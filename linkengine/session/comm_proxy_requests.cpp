// The operations of a handle: argument checks, then one request forwarded to the agent.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/messages.h"
#include "linkengine/session/text_util.h"
#include "platform/codepage.h"

namespace {

constexpr size_t kMaxPathChars = 259;  // with the NUL, the 260 of a path buffer
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint32_t kListenSeconds = 30;

size_t BoundedLength(const char* text, size_t array_size) {
    return text ? strnlen(text, array_size) : 0;
}

// ASCII letters folded; other bytes compared as they are.
bool EqualIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        auto ca = static_cast<unsigned char>(*a);
        auto cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return false;
        if (ca == 0) return true;
    }
}

// The file name and extension of a path: the text after its last separator or drive colon.
std::string NameAndExtension(const char* path) {
    const std::string cp = plat::cp::LocalCp();
    size_t start = 0;
    const size_t n = std::strlen(path);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (plat::cp::IsLeadByte(cp, c)) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':') start = i + 1;
    }
    return std::string(path + std::min(start, n));
}

// A local path that ends in a separator names a folder.
bool NamesFolder(const char* local) {
    const size_t n = std::strlen(local);
    return n > 0 && (local[n - 1] == '\\' || local[n - 1] == '/');
}

}  // namespace

bool CommProxy::IsValidPath(const char* path) {
    if (!path) return false;
    const size_t n = strnlen(path, kMaxPathChars + 1);
    if (n < 1 || n > kMaxPathChars) return false;
    const std::string cp = plat::cp::LocalCp();
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (plat::cp::IsLeadByte(cp, c)) {
            ++i;  // the second byte of a double-byte character may be anything
            continue;
        }
        if (c == ':' && i != 1) return false;
        if (c == '>' || c == '<' || c == '?' || c == '*' || c == '|' || c == '"') return false;
    }
    return true;
}

uint16_t CommProxy::AskedVersion() {
    // The C interface has no field for it: a setting of the calling process chooses 256.
    const char* v = std::getenv("HXR_PROTOCOL_VERSION");
    return v && std::strcmp(v, "256") == 0 ? kVersion256 : kAskedVersion;
}

HXCOMM_RESULT CommProxy::Connect(uint32_t seconds) {
    HXCOMM_RESULT r = CreateApp(0, seconds, 0);
    if (r != HXCOMM_OK) return r;
    ReqConnect req;
    req.SetVersion(AskedVersion());
    r = SendMess(&req, seconds);
    if (r != HXCOMM_OK && r != HXCOMM_WOULDBLOCK) TerminateApp(seconds);
    return r;
}

HXCOMM_RESULT CommProxy::Discovery(uint32_t seconds, uint32_t /*unused*/) {
    HXCOMM_RESULT r = CreateApp(0, seconds, 0);
    if (r != HXCOMM_OK) return r;
    ReqDiscovery req;
    req.SetVersion(AskedVersion());
    r = SendMess(&req, seconds);
    if (r != HXCOMM_OK && r != HXCOMM_WOULDBLOCK) TerminateApp(seconds);
    return r;
}

HXCOMM_RESULT CommProxy::Disconnect(uint32_t seconds) {
    if (IsConnect() == 0) return HXCOMM_NOTCONNECT;
    ReqDisconnect req;
    const HXCOMM_RESULT r = SendMess(&req, seconds);
    // Asynchronous: the agent goes on running until the next start stops it.
    if (r == HXCOMM_WOULDBLOCK) return r;
    if (r == HXCOMM_OK) return TerminateApp(seconds);
    TerminateApp(seconds);
    return r;
}

HXCOMM_RESULT CommProxy::Listen(int listen_arg) {
    return CreateApp(1, kListenSeconds, listen_arg);
}

HXCOMM_RESULT CommProxy::StopListening() {
    return TerminateApp(kListenSeconds);
}

HXCOMM_RESULT CommProxy::PutFile(const char* local, const char* remote, uint32_t seconds,
                                 int overwrite, int createfolder) {
    if (!IsValidPath(local)) return HXCOMM_INCOMPLETE;
    if (BoundedLength(param_.send_folder, sizeof param_.send_folder) + std::strlen(local) >=
        HXCOMM_MAX_PATH) {
        return HXCOMM_INCOMPLETE;
    }
    if (!IsValidPath(remote)) return HXCOMM_INCOMPLETE;

    if (NamesFolder(local)) {
        ReqPutFile req;
        req.SetLocalPath(local);
        req.SetPath(remote);
        req.SetAttributes(kDirectoryAttribute);
        req.SetFileSize(static_cast<uint64_t>(static_cast<int64_t>(overwrite)));
        req.SetFill(createfolder);
        return SendMess(&req, seconds);
    }
    MacPutFile req;
    req.SetLocalPath(local);
    req.SetRemotePath(remote);
    req.SetOverwrite(overwrite != 0);
    req.SetCreateFolder(createfolder != 0);
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::GetFile(const char* remote, const char* local, uint32_t seconds) {
    if (!IsValidPath(remote)) return HXCOMM_INCOMPLETE;
    std::string local_name;
    if (local) {
        if (!IsValidPath(local)) return HXCOMM_INCOMPLETE;
        local_name = local;
    } else {
        local_name = NameAndExtension(remote);
    }
    if (BoundedLength(param_.recv_folder, sizeof param_.recv_folder) + local_name.size() >=
        HXCOMM_MAX_PATH) {
        return HXCOMM_INCOMPLETE;
    }
    MacGetFile req;
    req.SetRemotePath(remote);
    req.SetLocalPath(local_name.c_str());
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::FindFile(const char* path, int* count, uint32_t seconds) {
    if (!IsValidPath(path)) return HXCOMM_INCOMPLETE;
    ReqFindFile req;
    req.SetPath(path);
    const HXCOMM_RESULT r = SendMess(&req, seconds);
    if (count) {
        const uint32_t* found = control_.FileCount();
        const uint32_t n = found ? std::min(*found, SharedMemory::kMaxFiles) : 0;
        *count = r == HXCOMM_WOULDBLOCK ? 0 : static_cast<int>(n);
    }
    cursor_ = 0;
    return r;
}

HXCOMM_RESULT CommProxy::FindFileNext(HXCOMM_FileInfo* out) {
    if (!out) return HXCOMM_INCOMPLETE;
    const uint32_t* found = control_.FileCount();
    const HXCOMM_FileInfo* entries = control_.FileEntries();
    // The count comes from another process: never believe more entries than the block holds.
    const uint32_t n = found ? std::min(*found, SharedMemory::kMaxFiles) : 0;
    if (!entries || cursor_ >= n) return HXCOMM_FILENOTFOUND;
    std::memcpy(out, &entries[cursor_], sizeof *out);
    ++cursor_;
    return HXCOMM_OK;
}

HXCOMM_RESULT CommProxy::RenameFile(const char* old_name, const char* new_name, uint32_t seconds) {
    if (!IsValidPath(old_name) || !IsValidPath(new_name)) return HXCOMM_INCOMPLETE;
    if (EqualIgnoringCase(old_name, new_name)) return HXCOMM_INCOMPLETE;
    ReqRenameFile req;
    req.SetOldPath(old_name);
    req.SetNewPath(new_name);
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::RemoveFile(const char* name, uint32_t seconds) {
    if (!IsValidPath(name)) return HXCOMM_INCOMPLETE;
    ReqRemoveFile req;
    req.SetPath(name);
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::StopRemoteServer(HXCOMM_RESULT code, uint32_t seconds) {
    ReqStopServer req(code);
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::SendMessageA(uint32_t a, uint32_t b, uint32_t c, uint32_t seconds) {
    ReqSendMessage req(a, b, c);
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::SendData(uint32_t id, const char* data, uint32_t seconds) {
    if (!data) return HXCOMM_INCOMPLETE;
    ReqSendData req;
    req.SetId(id);
    req.SetData(data, kSendDataSize);
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::Cancel() {
    return static_cast<HXCOMM_RESULT>(plat::msg::SendMessage(agent_window_, WM_AGENT_CANCEL, 0, 0));
}

HXCOMM_RESULT CommProxy::SocketAccept(uint32_t socket) {
    // The descriptor itself travels with the message; the listener gets its own copy.
    return static_cast<HXCOMM_RESULT>(plat::msg::SendMessage(agent_window_, WM_AGENT_SOCKET, socket,
                                                             static_cast<int64_t>(getpid()),
                                                             static_cast<int>(socket)));
}

int CommProxy::IsConnect() {
    return control_.IsConnect();
}

void CommProxy::GetInfo(HXCOMM_HTInfo* ht, HXCOMM_Param* param, int) {
    if (param) *param = param_;
    if (ht) {
        *ht = ht_;
        char name[SharedMemory::kMaxHTName + 1] = {};
        control_.GetHTName(name);
        hxr::CopyText(ht->term_name, name);
    }
}

uint16_t* CommProxy::GetPortNo_Ptr() {
    // ht_ is aligned, so its port_no at offset 2 is a properly aligned 16-bit field.
    return reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(&ht_) +
                                       offsetof(HXCOMM_HTInfo, port_no));
}
