// The side that asks: opens the link, sends requests and waits for their answers.
#pragma once

#include "linkengine/session/comm_term.h"

class CRequest;
class WaitDeadline;

class CommClient : public CommTerm {
  public:
    CommClient(MiddleLayer* ml, const char* log_path);
    CommClient();

    virtual void SetML(MiddleLayer* ml, const char* log_path);

    HXCOMM_RESULT Connect(uint32_t timeout);
    HXCOMM_RESULT Disconnect(uint32_t timeout);
    bool IsConnect() const;
    void NotifyConnected() { connected_ = 1; }
    void SetConnected(bool on) { connected_ = on ? 1 : 0; }
    HXCOMM_RESULT PreConnect(uint16_t*, discovery_request_t, uint32_t) { return HXCOMM_OK; }

    HXCOMM_RESULT SendAndWait(CRequest* request, uint32_t timeout);
    HXCOMM_RESULT WaitResponse(CRequest* request, uint32_t timeout);
    void ResetSequence();
    void DeleteRecvData();
    // Takes in and drops what the peer sends within about 100 ms (and at most a second) for a
    // request that was cancelled while it waited for its answer.
    void DropLateAnswer();

    // Where the last listing's count, free space and entries go (owned by the caller).
    void SetListingTargets(uint32_t* count, uint64_t* free_space, HXCOMM_FileInfo* entries) {
        find_count_ = count;
        find_free_ = free_space;
        find_entries_ = entries;
    }
    uint32_t* ListingCount() const { return find_count_; }
    uint64_t* ListingFreeSpace() const { return find_free_; }
    HXCOMM_FileInfo* ListingEntries() const { return find_entries_; }

  private:
    static constexpr long kDrainSeconds = 1;
    static constexpr uint32_t kResetSeconds = 2;

    // Drops what the peer sent unasked, until `until`; true when there was something.
    bool DiscardWaiting(const WaitDeadline& until);

    int connected_ = 0;
    uint32_t* find_count_ = nullptr;
    uint64_t* find_free_ = nullptr;
    HXCOMM_FileInfo* find_entries_ = nullptr;
};
