#include "linkengine/session/messages_file.h"

#include <cinttypes>
#include <cstdio>

#include "linkengine/records/text_util.h"
#include "linkengine/session/comm_term.h"
#include "linkengine/session/debug_log.h"
#include "linkengine/session/drive_code.h"
#include "linkengine/session/file_ops.h"
#include "linkengine/session/message_io.h"

// --- ReqPutFile ---

void ReqPutFile::SetLocalPath(const char* p) {
    hxr::CopyText(local_path_, p);
}

// --- ReqGetFile ---

long ReqGetFile::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    if (term_) {
        // The file comes to the session's receive folder: tell the sender the room there.
        const hxr::PathMap map = term_->Paths();
        if (hxr::LocalFolderDriveCode(map.Folder(hxr::PathRoot::kReceive)) < 0)
            return HXCOMM_INCOMPLETE;
        const uint64_t free = hxr::FreeSpace(map);
        if (free == hxr::kFreeSpaceUnknown) return HXCOMM_NOTFOUND;
        free_space_ = free;
    }
    return PlainMessage::Serialize(buf, capacity);
}

void ReqGetFile::SetLocalPath(const char* p) {
    hxr::CopyText(local_path_, p);
}

// --- ResGetFile ---

void ResGetFile::Dump(DebugLog& log) const {
    DumpHeader(log);
    char text[32];
    std::snprintf(text, sizeof text, "len=%" PRIu32, static_cast<uint32_t>(file_size_));
    log.Output(text);
}

// --- ResFindFile ---

void ResFindFile::Dump(DebugLog& log) const {
    DumpHeader(log);
    char text[64];
    std::snprintf(text, sizeof text, "num=%" PRIu32 ",emptySize=%" PRIu64 "KB", count_,
                  free_space_ / 1024);
    log.Output(text);
}

// --- ReqRemoveFile ---

void ReqRemoveFile::Dump(DebugLog& log) const {
    DumpHeader(log);
    log.Output("\"");
    log.Output(path_.Text());
    log.Output("\"");
}
