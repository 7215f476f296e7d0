// What the listing, rename and remove requests do on both sides.
#include <cstdio>
#include <string>

#include "linkengine/session/comm_client.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/session/file_ops.h"
#include "linkengine/session/messages_common.h"
#include "linkengine/session/messages_file.h"

namespace {

HXCOMM_RESULT Answer(CommServer& server, const CRequest& req, const std::string& path,
                     const hxr::FileOpResult& done, const char* what) {
    if (done.result != HXCOMM_OK) server.Served(path, 0, done.result);
    if (done.sys_error != 0) {
        char line[40];
        std::snprintf(line, sizeof line, "%s err (%d)", what, done.sys_error);
        server.DebugOut(line);
    }
    ResCommon res(req, done.result);
    return server.SendMess(&res);
}

}  // namespace

// --- ReqFindFile ---

HXCOMM_RESULT ReqFindFile::OnResponse(CMessage* answer) {
    if (!ExpectAnswer(answer, kTypeResFindFile)) return HXCOMM_OTHER;
    const auto* res = dynamic_cast<const ResFindFile*>(answer);
    auto* client = dynamic_cast<CommClient*>(term_);
    if (!res || !client) return HXCOMM_OTHER;
    if (uint32_t* count = client->ListingCount()) *count = res->GetCount();
    if (uint64_t* free = client->ListingFreeSpace()) *free = res->GetFreeSpace();
    // The job refuses a count above what the entry area holds.
    client->StartContiguousDataRecv(client->ListingEntries(), res->GetCount());
    return HXCOMM_WOULDBLOCK;
}

HXCOMM_RESULT ReqFindFile::Execute(CommServer& server) {
    const std::string path = server.ToLocalText(path_.Text());
    ResFindFile res;
    res.SetSeq(0);
    res.SetCount(server.FileFind(path.c_str()));
    res.SetFreeSpace(hxr::FreeSpace(server.Paths()));
    HXCOMM_RESULT r = server.SendMess(&res);
    if (r == HXCOMM_OK) server.StartContiguousDataSend(path.c_str());
    return r;
}

// --- ReqRenameFile ---

HXCOMM_RESULT ReqRenameFile::Execute(CommServer& server) {
    const std::string from = server.ToLocalText(old_path_.Text());
    const std::string to = server.ToLocalText(new_path_.Text());
    return Answer(server, *this, from, hxr::RenameFile(server.Paths(), from, to), "rename");
}

// --- ReqRemoveFile ---

HXCOMM_RESULT ReqRemoveFile::Execute(CommServer& server) {
    const std::string path = server.ToLocalText(path_.Text());
    return Answer(server, *this, path, hxr::RemoveFile(server.Paths(), path), "remove");
}
