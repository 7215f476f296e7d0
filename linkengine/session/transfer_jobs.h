// The transfer jobs of the data phases: files, listings and parameter images moved as numbered
// data blocks, ended by the receiving side's result.
#pragma once

#include <cstdint>
#include <string>

#include "linkengine/session/data_iterator.h"
#include "linkengine/session/file_lib.h"
#include "linkengine/session/fortune.h"

// Progress states of a job.
enum JobStatus : int32_t {
    kJobSending = 0,
    kJobReceiving = 1,
    kJobSaving = 2,
    kJobFinished = 3,
    kJobFailed = 4,
};

// The sending side of the block exchange.
class F_SendData : public Fortune {
  public:
    using Fortune::Fortune;

  protected:
    // Streams `remaining_` bytes from the source; keeps the result (OK, or the failure).
    void SendData(DataIterator& source);
    // Waits for the receiver's final result and makes it the job's result.
    void WaitResult();
    bool force_plain_ = false;
};

// The receiving side of the block exchange.
class F_RecvData : public Fortune {
  public:
    using Fortune::Fortune;

  protected:
    // Takes `remaining_` bytes of blocks into the sink; keeps the result.
    void RecvData(DataIterator& sink);
    // Sends the job's final result. When this side ended the exchange while the sender may
    // still be sending, the blocks on their way are dropped, so the next exchange starts clean.
    void EndReceive();
    // Set when the receive ends by this side's decision before the sender has finished.
    bool stopped_early_ = false;
};

class F_SendFile : public F_SendData {
  public:
    F_SendFile(CommTerm* term, std::string path, bool delete_after, uint64_t size);
    HXCOMM_RESULT Run() override;

  private:
    std::string path_;
    bool delete_after_;
};

class F_RecvFile : public F_RecvData {
  public:
    F_RecvFile(CommTerm* term, std::string path, uint64_t size, uint32_t attributes);
    HXCOMM_RESULT Run() override;

  private:
    std::string path_;
};

class F_SendFileInfo : public F_SendData {
  public:
    F_SendFileInfo(CommTerm* term, std::string path);
    HXCOMM_RESULT Run() override;

  private:
    std::string path_;
};

class F_RecvFileInfo : public F_RecvData {
  public:
    F_RecvFileInfo(CommTerm* term, HXCOMM_FileInfo* entries, uint32_t count);
    HXCOMM_RESULT Run() override;

  private:
    HXCOMM_FileInfo* entries_;
    uint32_t count_;
};

// The requesting side of a parameter put: the data went with the request; waits for the result.
class F_SendParam : public F_SendData {
  public:
    explicit F_SendParam(CommTerm* term);
    HXCOMM_RESULT Run() override;
};

// Saves a received parameter image as "param.img" below the receive folder.
class F_RecvParam : public F_RecvData {
  public:
    F_RecvParam(CommTerm* term, const char* data, uint16_t len);
    HXCOMM_RESULT Run() override;

    static constexpr const char* kImageName = "param.img";
    static constexpr uint16_t kMaxData = 256;

  private:
    unsigned char data_[kMaxData] = {};
    uint16_t len_ = 0;
};

// Sends the final result of a data phase (sequence number 0; a cancel goes out as a refusal).
void SendFinalResult(CommTerm& term, HXCOMM_RESULT result);
