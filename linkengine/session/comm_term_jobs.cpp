// The start calls of the transfer jobs. The jobs themselves are built in the data-phase files.
#include "linkengine/session/comm_term.h"

void CommTerm::StartContiguousDataSend(const char*) {}
void CommTerm::StartContiguousDataSend(const char*, int, uint64_t) {}
void CommTerm::StartContiguousDataRecv(HXCOMM_FileInfo*, uint32_t) {}
void CommTerm::StartContiguousDataRecv(const char*, uint64_t, uint32_t) {}
void CommTerm::StartDriveFormat(const char*, uint16_t) {}
void CommTerm::StartDriveFormatRecv() {}
uint32_t CommTerm::FileFind(const char*) {
    return 0;
}
void Fortune::Rotate() {
    if (term_) term_->Rotate();
}
