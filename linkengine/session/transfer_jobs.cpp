#include "linkengine/session/transfer_jobs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "linkengine/records/text_util.h"
#include "linkengine/session/comm_term.h"
#include "linkengine/session/data_block.h"
#include "linkengine/session/language.h"
#include "linkengine/session/message_handle.h"
#include "linkengine/session/messages_common.h"
#include "linkengine/session/progress.h"

namespace {

// The progress name of parameter images ("system parameter"), in the library's language.
const char* ParamProgressName() {
    return hxr::LibraryTextFor(206);
}

bool IsBlock(const CMessage* m) {
    return m->GetType() == kTypeTransData || m->GetType() == kTypeTransDeflateData;
}

std::string FileNamePart(const std::string& path) {
    auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Listing records leave with their names in the wire code page.
class WireNamesIter : public DataIterator {
  public:
    WireNamesIter(DataIterator& records, const CommTerm& term) : records_(records), term_(term) {}
    long Read(void* buf, long len) override {
        long n = records_.Read(buf, len);
        auto* entries = static_cast<HXCOMM_FileInfo*>(buf);
        for (long i = 0; n > 0 && i < n / static_cast<long>(sizeof(HXCOMM_FileInfo)); ++i) {
            HXCOMM_FileInfo e;
            std::memcpy(&e, &entries[i], sizeof e);
            e.filename[sizeof e.filename - 1] = '\0';
            hxr::CopyText(e.filename, term_.ToWireText(e.filename).c_str());
            std::memcpy(&entries[i], &e, sizeof e);
        }
        return n;
    }
    long Write(const void*, long) override { return -1; }

  private:
    DataIterator& records_;
    const CommTerm& term_;
};

}  // namespace

// Reports the job's progress record when it has a name and someone listens.
static void Report(const HXCOMM_TransProgress& p) {
    if (p.filename[0] != '\0') ReportProgress(p);
}

void SendFinalResult(CommTerm& term, HXCOMM_RESULT result) {
    ResCommon answer;
    answer.SetSeq(0);
    answer.SetResult(result == HXCOMM_CANCELED ? HXCOMM_REFUSED : result);
    // While the peer is still sending, each refused try takes in one of its packets, so this
    // ends once the peer has said all it had (or the link fails or times out).
    while (term.SendMess(&answer) == HXCOMM_REFUSED) term.ReleaseTmpMessage();
}

void F_SendData::SendData(DataIterator& source) {
    progress_.status = kJobSending;
    // The status change is a figure of its own: 0 bytes so far.
    Report(progress_);
    const bool plain =
        force_plain_ || term_->GetProtocolVersion() != CommTerm::kVersion512 || remaining_ == 0;
    TransData& block = TransData::SenderBlock(plain ? kTypeTransData : kTypeTransDeflateData);
    block.Clear();
    if (!block.Prepare(0, term_->GetMaxSendSize())) {
        result_ = HXCOMM_OTHER;
        SendFinalResult(*term_, result_);
        return;
    }
    block.Attach(&source);

    bool more = remaining_ > 0;
    while (more) {
        HXCOMM_RESULT r = term_->SendMess(&block);
        if (r == HXCOMM_REFUSED) return;  // the receiver has sent its result
        if (r != HXCOMM_OK) {
            result_ = r;
            SendFinalResult(*term_, r);
            return;
        }
        const uint64_t took = block.GetCount();
        if (plain && took == 0 && remaining_ > 0) {
            result_ = HXCOMM_INCOMPLETE;
            SendFinalResult(*term_, result_);
            return;
        }
        remaining_ -= std::min<uint64_t>(took, remaining_);
        progress_.trans_size += took;
        Report(progress_);
        more = block.HasMore(remaining_);
    }
    if (remaining_ > 0) {
        // The source ended before the agreed size (a file that shrank meanwhile): the receiver
        // still waits for bytes, so it is told at once instead of waiting out its time-out.
        term_->DebugOut("source ended early");
        result_ = HXCOMM_INCOMPLETE;
        SendFinalResult(*term_, result_);
        return;
    }
    Report(progress_);
    result_ = HXCOMM_OK;
}

void F_SendData::WaitResult() {
    for (;;) {
        MessageHandle m;
        HXCOMM_RESULT r = term_->WaitMess(&m);
        if (r != HXCOMM_OK) {
            // Without the receiver's answer the transfer is not known to have arrived.
            if (result_ == HXCOMM_PENDING || result_ == HXCOMM_OK || result_ == HXCOMM_REFUSED)
                result_ = r;
            break;
        }
        if (m->GetType() == kTypeResCommon) {
            HXCOMM_RESULT peer = static_cast<ResCommon*>(m.get())->GetResult();
            if (peer != HXCOMM_WOULDBLOCK) {
                if (result_ == HXCOMM_PENDING || result_ == HXCOMM_OK || result_ == HXCOMM_REFUSED)
                    result_ = peer;
                break;
            }
        }
    }
    progress_.status = result_ == HXCOMM_OK ? kJobFinished : kJobFailed;
    Report(progress_);
}

void F_RecvData::RecvData(DataIterator& sink) {
    progress_.status = kJobReceiving;
    Report(progress_);
    uint16_t expected = 0;
    bool first = true;
    while (remaining_ > 0) {
        MessageHandle m;
        HXCOMM_RESULT r = term_->WaitMess(&m);
        if (r != HXCOMM_OK) {
            stopped_early_ = r == HXCOMM_CANCELED;
            result_ = r;
            return;
        }
        if (m->GetType() == kTypeResCommon) {  // the sender gave up
            result_ = static_cast<ResCommon*>(m.get())->GetResult();
            return;
        }
        if (!IsBlock(m.get())) {
            term_->Log().Output("illegal seq(");
            term_->Log().Output(m->GetType());
            term_->Log().Output(")");
            stopped_early_ = true;
            result_ = HXCOMM_NETDOWN;
            return;
        }
        auto* block = static_cast<TransData*>(m.get());
        if (block->GetBlockNumber() != expected) {
            stopped_early_ = true;
            result_ = HXCOMM_OTHER;
            return;
        }
        // Block numbers wrap on long transfers: the codec opens on the first block only.
        if (first && !block->Prepare(1, term_->GetMaxSendSize())) {
            stopped_early_ = true;
            result_ = HXCOMM_OTHER;
            return;
        }
        block->Attach(&sink);
        // More bytes than announced fail the block instead of running past the destination.
        if (!block->Decode(remaining_)) {
            term_->Log().Output("write operation err");
            stopped_early_ = true;
            result_ = HXCOMM_INCOMPLETE;
            return;
        }
        const uint64_t produced = std::min<uint64_t>(block->GetCount(), remaining_);
        remaining_ -= produced;
        progress_.trans_size += produced;
        Report(progress_);
        ++expected;
        first = false;
    }
    Report(progress_);
    result_ = HXCOMM_OK;
}

void F_RecvData::EndReceive() {
    SendFinalResult(*term_, result_);
    if (stopped_early_) term_->DropLateData();
}

F_SendFile::F_SendFile(CommTerm* term, std::string path, bool delete_after, uint64_t size)
    : F_SendData(term), path_(std::move(path)), delete_after_(delete_after) {
    remaining_ = size;
    progress_.filesize = size;
}

HXCOMM_RESULT F_SendFile::Run() {
    hxr::CopyText(progress_.filename, FileNamePart(path_).c_str());
    FileLib file(term_->Paths());
    hxr::FileState state = hxr::LookUp(file.Map(), path_, hxr::PathRoot::kSend);
    char line[400];
    if (!state.exists() || state.size != remaining_) {
        std::snprintf(line, sizeof line, "%s size err(%llu)", path_.c_str(),
                      static_cast<unsigned long long>(remaining_));
        term_->DebugOut(line);
        result_ = HXCOMM_INCOMPLETE;
        SendFinalResult(*term_, result_);
    } else if (file.OpenRead(path_) != 0) {
        std::snprintf(line, sizeof line, "%s open err", path_.c_str());
        term_->DebugOut(line);
        result_ = HXCOMM_INCOMPLETE;
        SendFinalResult(*term_, result_);
    } else {
        SendData(file);
    }
    const std::string sent = file.IsOpen() ? file.Path() : state.path;
    file.Close();
    WaitResult();
    // The file that was read goes, whatever the result.
    if (delete_after_ && !sent.empty()) unlink(sent.c_str());
    return result_;
}

F_RecvFile::F_RecvFile(CommTerm* term, std::string path, uint64_t size, uint32_t attributes)
    : F_RecvData(term), path_(std::move(path)) {
    remaining_ = size;
    attributes_ = attributes;
    progress_.filesize = size;
}

HXCOMM_RESULT F_RecvFile::Run() {
    hxr::CopyText(progress_.filename, path_.c_str());
    FileLib file(term_->Paths());
    if (file.OpenWrite(path_) != 0) {
        stopped_early_ = true;  // the sender streams all the same
        result_ = HXCOMM_INCOMPLETE;
    } else {
        RecvData(file);
        if (result_ == HXCOMM_OK) {
            progress_.status = kJobSaving;
            Report(progress_);
            hxr::FileOpResult commit = file.Commit(attributes_);
            if (commit.result != HXCOMM_OK) {
                char line[64];
                std::snprintf(line, sizeof line, "flush err(%d)", commit.sys_error);
                term_->DebugOut(line);
                result_ = HXCOMM_INCOMPLETE;
            }
        }
    }
    file.Close();  // a file not committed is discarded; the old one stays
    progress_.status = result_ == HXCOMM_OK ? kJobFinished : kJobFailed;
    Report(progress_);
    EndReceive();
    return result_;
}

F_SendFileInfo::F_SendFileInfo(CommTerm* term, std::string path)
    : F_SendData(term), path_(std::move(path)) {}

HXCOMM_RESULT F_SendFileInfo::Run() {
    FileLib lib(term_->Paths());
    remaining_ = static_cast<uint64_t>(lib.FileFind(path_)) * sizeof(HXCOMM_FileInfo);
    progress_.filesize = remaining_;
    FindFileIter records(lib);
    WireNamesIter entries(records, *term_);
    SendData(entries);
    WaitResult();
    return result_;
}

F_RecvFileInfo::F_RecvFileInfo(CommTerm* term, HXCOMM_FileInfo* entries, uint32_t count)
    : F_RecvData(term), entries_(entries), count_(count) {
    remaining_ = static_cast<uint64_t>(count) * sizeof(HXCOMM_FileInfo);
    progress_.filesize = remaining_;
}

HXCOMM_RESULT F_RecvFileInfo::Run() {
    if (count_ > HXCOMM_MAX_LISTING || (count_ > 0 && entries_ == nullptr)) {
        // Never more than the destination holds.
        stopped_early_ = true;
        result_ = HXCOMM_INCOMPLETE;
    } else {
        MemIter sink(entries_, static_cast<size_t>(remaining_));
        RecvData(sink);
        if (result_ == HXCOMM_OK) {
            for (uint32_t i = 0; i < count_; ++i) {
                HXCOMM_FileInfo& e = entries_[i];
                e.filename[sizeof e.filename - 1] = '\0';
                hxr::CopyText(e.filename, term_->ToLocalText(e.filename).c_str());
            }
        }
    }
    progress_.status = result_ == HXCOMM_OK ? kJobFinished : kJobFailed;
    EndReceive();
    return result_;
}

F_SendParam::F_SendParam(CommTerm* term) : F_SendData(term) {
    remaining_ = 1;
    progress_.filesize = 1;
}

HXCOMM_RESULT F_SendParam::Run() {
    hxr::CopyText(progress_.filename, ParamProgressName());
    result_ = HXCOMM_OK;
    WaitResult();
    return result_;
}

F_RecvParam::F_RecvParam(CommTerm* term, const char* data, uint16_t len) : F_RecvData(term) {
    len_ = std::min<uint16_t>(len, kMaxData);
    if (data && len_) std::memcpy(data_, data, len_);
    remaining_ = 1;
    progress_.filesize = 1;
}

HXCOMM_RESULT F_RecvParam::Run() {
    hxr::CopyText(progress_.filename, ParamProgressName());
    progress_.status = kJobSaving;
    Report(progress_);
    FileLib file(term_->Paths());
    bool ok = file.OpenWrite(kImageName) == 0 && file.Write(data_, len_) == len_ &&
              file.Commit().result == HXCOMM_OK;
    file.Close();
    result_ = ok ? HXCOMM_OK : HXCOMM_INCOMPLETE;
    progress_.status = ok ? kJobFinished : kJobFailed;
    Report(progress_);
    SendFinalResult(*term_, result_);
    return result_;
}
