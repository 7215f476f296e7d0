// What the put and get requests do on both sides: the space check, the put of a file or folder
// entry, the get, and the two client-side composites.
#include <cstring>
#include <string>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/drive_code.h"
#include "linkengine/session/file_ops.h"
#include "linkengine/session/messages_common.h"
#include "linkengine/session/messages_file.h"

namespace {

constexpr size_t kMaxPathPair = 260;

HXCOMM_RESULT Answer(CommServer& server, const CRequest& req, HXCOMM_RESULT result) {
    ResCommon res(req, result);
    return server.SendMess(&res);
}

}  // namespace

// --- ReqEmptyConfirm ---

HXCOMM_RESULT ReqEmptyConfirm::Execute(CommServer& server) {
    // Resolved below the receive folder, where the put that follows writes the file.
    const std::string dest = server.ToLocalText(path_.Text());
    const HXCOMM_RESULT r = hxr::CheckEmptyConfirm(server.Paths(), dest, size_needed_,
                                                   overwrite_ != 0, create_folder_ != 0);
    if (r != HXCOMM_OK) server.Served(dest, size_needed_, r);
    return Answer(server, *this, r);
}

// --- ReqPutFile ---

HXCOMM_RESULT ReqPutFile::Request(CommClient& client, uint32_t timeout) {
    HXCOMM_RESULT r = client.SendMess(this, timeout);
    if (r != HXCOMM_OK) return r;
    if (attributes_ & hxr::kAttrDirectory) {
        const size_t both =
            strnlen(local_path_, sizeof local_path_) + static_cast<size_t>(path_.Length());
        return both < kMaxPathPair ? HXCOMM_OK : HXCOMM_INCOMPLETE;
    }
    client.StartContiguousDataSend(local_path_, fill_, file_size_);
    return HXCOMM_WOULDBLOCK;
}

HXCOMM_RESULT ReqPutFile::Execute(CommServer& server) {
    const std::string dest = server.ToLocalText(path_.Text());
    if (attributes_ & hxr::kAttrDirectory) {
        // Not answered: a folder the terminal cannot have shows in its next request.
        if (hxr::CreateFoldersOf(server.Paths(), dest) != 0) {
            server.Served(dest, 0, HXCOMM_NOTCREATEFOLDER);
            return HXCOMM_INCOMPLETE;
        }
        return HXCOMM_OK;
    }
    server.StartContiguousDataRecv(dest.c_str(), file_size_, attributes_);
    return HXCOMM_OK;
}

// --- MacPutFile ---

HXCOMM_RESULT MacPutFile::Request(CommClient& client, uint32_t timeout) {
    const hxr::FileState local = hxr::LookUp(client.Paths(), local_.Text(), hxr::PathRoot::kSend);
    if (!local.exists()) return HXCOMM_FILENOTFOUND;

    ReqEmptyConfirm check;
    check.SetDrive(static_cast<uint8_t>(hxr::TerminalDriveCode(remote_.Text())));
    check.SetSizeNeeded(local.size);
    check.SetPath(remote_.Text());
    check.SetOverwrite(overwrite_ != 0);
    check.SetCreateFolder(create_folder_ != 0);
    HXCOMM_RESULT r = check.Request(client, timeout);
    if (r != HXCOMM_OK) return r;

    ReqPutFile put;
    put.SetLocalPath(local_.Text());
    put.SetPath(remote_.Text());
    put.SetAttributes(local.attributes);
    put.SetFileSize(local.size);
    put.SetFill(0);
    return put.Request(client, timeout);
}

bool OpensDataPhase(const CMessage& answer) {
    if (answer.GetType() == kTypeResFindFile) return true;
    const auto* get = dynamic_cast<const ResGetFile*>(&answer);
    return get && get->GetResult() == HXCOMM_OK;
}

// --- ReqGetFile ---

HXCOMM_RESULT ReqGetFile::OnResponse(CMessage* answer) {
    if (!ExpectAnswer(answer, kTypeResGetFile)) return HXCOMM_OTHER;
    const auto* res = dynamic_cast<const ResGetFile*>(answer);
    if (!res || !term_) return HXCOMM_OTHER;
    if (res->GetResult() != HXCOMM_OK) return res->GetResult();
    term_->StartContiguousDataRecv(local_path_, res->GetFileSize(), res->GetAttributes());
    return HXCOMM_WOULDBLOCK;
}

HXCOMM_RESULT ReqGetFile::Execute(CommServer& server) {
    const std::string path = server.ToLocalText(path_.Text());
    const hxr::FileState file = hxr::LookUp(server.Paths(), path, hxr::PathRoot::kSend);
    ResGetFile res;
    res.SetSeq(0);
    if (!file.exists() || file.is_dir) {
        res.SetResult(HXCOMM_FILENOTFOUND);
    } else {
        res.SetFileSize(file.size);
        // The whole 64-bit values: a large file must not pass against a small free space, and
        // an unknown space (0) never passes.
        if (free_space_ == 0 || free_space_ < file.size) {
            res.SetResult(HXCOMM_BIGDATA);
        } else {
            res.SetResult(HXCOMM_OK);
            res.SetAttributes(file.attributes);
        }
    }
    server.Served(path, file.size, res.GetResult());
    HXCOMM_RESULT r = server.SendMess(&res);
    if (r == HXCOMM_OK && res.GetResult() == HXCOMM_OK)
        server.StartContiguousDataSend(path.c_str(), 0, file.size);
    return r;
}

// --- MacGetFile ---

HXCOMM_RESULT MacGetFile::Request(CommClient& client, uint32_t timeout) {
    ReqGetFile get;
    get.SetPath(remote_.Text());
    get.SetLocalPath(local_.Text());
    return get.Request(client, timeout);
}
