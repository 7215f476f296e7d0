// The start calls of the transfer jobs: each makes the job and keeps it for GetResult.
#include "linkengine/session/comm_term.h"
#include "linkengine/session/file_lib.h"
#include "linkengine/session/transfer_jobs.h"

void CommTerm::StartContiguousDataSend(const char* path) {
    SetJob(std::make_unique<F_SendFileInfo>(this, path ? path : ""));
}

void CommTerm::StartContiguousDataSend(const char* path, int delete_after, uint64_t size) {
    SetJob(std::make_unique<F_SendFile>(this, path ? path : "", delete_after != 0, size));
}

void CommTerm::StartContiguousDataRecv(HXCOMM_FileInfo* out, uint32_t count) {
    SetJob(std::make_unique<F_RecvFileInfo>(this, out, count));
}

void CommTerm::StartContiguousDataRecv(const char* path, uint64_t size, uint32_t attributes) {
    SetJob(std::make_unique<F_RecvFile>(this, path ? path : "", size, attributes));
}

void CommTerm::StartDriveFormat(const char* data, uint16_t len) {
    SetJob(std::make_unique<F_RecvParam>(this, data, len));
}

void CommTerm::StartDriveFormatRecv() {
    SetJob(std::make_unique<F_SendParam>(this));
}

uint32_t CommTerm::FileFind(const char* path) {
    FileLib lib(Paths());
    return lib.FileFind(path ? path : "");
}

void Fortune::Rotate() {
    if (term_) term_->Rotate();
}
