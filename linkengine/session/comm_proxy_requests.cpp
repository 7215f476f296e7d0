// The operations of a handle: argument checks, then one request forwarded to the agent.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "linkengine/records/text_util.h"
#include "linkengine/session/comm_proxy.h"
#include "linkengine/session/messages.h"
#include "platform/codepage.h"

namespace {

constexpr size_t kMaxPathChars = 259;  // with the NUL, the 260 of a path buffer
// The most local bytes a terminal path of kMaxPathChars wire bytes can take (a one-byte
// character of the wire code page may take three in UTF-8).
constexpr size_t kMaxLocalPathBytes = 3 * kMaxPathChars;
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

// 1 to 259 bytes without a forbidden character; the byte after a lead byte of `cp` is not
// examined.
bool PassesPathChecks(std::string_view path, const std::string& cp) {
    const size_t n = path.size();
    if (n < 1 || n > kMaxPathChars) return false;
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

// A terminal path in the wire code page, where the terminal applies the path limits: it is
// converted here, checked in that form and sent so. Empty when it fails the checks or holds a
// character the wire code page has not.
std::optional<std::string> WirePath(const char* path) {
    if (!path) return std::nullopt;
    const std::string_view local(path, strnlen(path, kMaxLocalPathBytes + 1));
    if (local.size() > kMaxLocalPathBytes) return std::nullopt;
    std::string wire(local);
    if (auto converted = plat::cp::LocalToWire(local)) {
        if (converted->lossy) return std::nullopt;
        wire = std::move(converted->text);
    }
    if (!PassesPathChecks(wire, plat::cp::WireCp())) return std::nullopt;
    return wire;
}

// A local path that ends in a separator names a folder.
bool NamesFolder(const char* local) {
    const size_t n = std::strlen(local);
    return n > 0 && (local[n - 1] == '\\' || local[n - 1] == '/');
}

}  // namespace

bool CommProxy::IsValidPath(const char* path) {
    if (!path) return false;
    return PassesPathChecks(std::string_view(path, strnlen(path, kMaxPathChars + 1)),
                            plat::cp::LocalCp());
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
    const auto wire_remote = WirePath(remote);
    if (!wire_remote) return HXCOMM_INCOMPLETE;

    if (NamesFolder(local)) {
        ReqPutFile req;
        req.SetLocalPath(local);
        req.SetPath(wire_remote->c_str());
        req.SetAttributes(kDirectoryAttribute);
        req.SetFileSize(static_cast<uint64_t>(static_cast<int64_t>(overwrite)));
        req.SetFill(createfolder);
        return SendMess(&req, seconds);
    }
    MacPutFile req;
    req.SetLocalPath(local);
    req.SetRemotePath(wire_remote->c_str());
    req.SetOverwrite(overwrite != 0);
    req.SetCreateFolder(createfolder != 0);
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::GetFile(const char* remote, const char* local, uint32_t seconds) {
    const auto wire_remote = WirePath(remote);
    if (!wire_remote) return HXCOMM_INCOMPLETE;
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
    req.SetRemotePath(wire_remote->c_str());
    req.SetLocalPath(local_name.c_str());
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::FindFile(const char* path, int* count, uint32_t seconds) {
    const auto wire_path = WirePath(path);
    if (!wire_path) return HXCOMM_INCOMPLETE;
    ReqFindFile req;
    req.SetPath(wire_path->c_str());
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
    const auto wire_old = WirePath(old_name);
    const auto wire_new = WirePath(new_name);
    if (!wire_old || !wire_new) return HXCOMM_INCOMPLETE;
    if (EqualIgnoringCase(wire_old->c_str(), wire_new->c_str())) return HXCOMM_INCOMPLETE;
    ReqRenameFile req;
    req.SetOldPath(wire_old->c_str());
    req.SetNewPath(wire_new->c_str());
    return SendMess(&req, seconds);
}

HXCOMM_RESULT CommProxy::RemoveFile(const char* name, uint32_t seconds) {
    const auto wire_name = WirePath(name);
    if (!wire_name) return HXCOMM_INCOMPLETE;
    ReqRemoveFile req;
    req.SetPath(wire_name->c_str());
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
    // A dead agent's block still shows its last state; the handle is idle now.
    return agent_ended_ ? 0 : control_.IsConnect();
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
