// A transfer job: the data phase that a request has agreed, run to its end by GetResult.
#pragma once

#include <cstdint>

#include "linkengine/session/records.h"

class CommTerm;

class Fortune {
  public:
    explicit Fortune(CommTerm* term) : term_(term) { progress_.status = 0; }
    virtual ~Fortune() = default;
    Fortune(const Fortune&) = delete;
    Fortune& operator=(const Fortune&) = delete;

    // Carries out the whole transfer.
    virtual HXCOMM_RESULT Run() = 0;
    // One idle turn of the session's transport.
    virtual void Rotate();

    HXCOMM_RESULT GetResultCode() const { return result_; }
    const HXCOMM_TransProgress& Progress() const { return progress_; }

  protected:
    uint64_t remaining_ = 0;   // bytes still to move
    uint32_t attributes_ = 0;  // file attributes of a received file
    CommTerm* term_;
    HXCOMM_RESULT result_ = HXCOMM_PENDING;
    HXCOMM_TransProgress progress_{};
};
