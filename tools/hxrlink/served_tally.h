// What a listener served in one session, read from the listener agent's records: each file
// received or sent and each request refused gets its line on standard error, and the session's
// end line carries the counts and its result, the worst of its requests.
#pragma once

#include <hxcomm.h>

#include <cstdint>
#include <deque>
#include <string>

#include "platform/path_map.h"

namespace hxlink {

class ServedTally {
  public:
    // The folders the listener serves (absolute), to tell where a file went or came from.
    ServedTally(const std::string& send_folder, const std::string& recv_folder);

    // After a session's end line: the counts go back to zero. (Not at the start of the next
    // session: its first records may be taken before the event that says it began.)
    void Reset();
    // One record of the agent. Returns whether it was a report of the listener rather than a
    // transfer's progress (those are not for the progress display).
    bool Record(const HXCOMM_TransProgress& p);
    // The request event that follows a refused request's record.
    void Refused(HXCOMM_RESULT r);
    // The session's result: its own failure, else the first failed request's, else HXCOMM_OK.
    HXCOMM_RESULT Result(HXCOMM_RESULT session) const;
    // "received 1 file (300 bytes), sent 0 files (0 bytes), refused 0"
    std::string Summary() const;

  private:
    void Fail(HXCOMM_RESULT r) {
        if (first_failure_ == HXCOMM_OK) first_failure_ = r;
    }

    hxr::PathMap paths_;
    // The transfer running now: its name, whether it receives, and the whole terminal path of
    // a file being sent.
    std::string current_;
    bool receiving_ = false;
    std::string send_path_;
    // Refused requests waiting for their result, oldest first: the records come at once, the
    // events through the queue, so several may be in between.
    std::deque<std::string> refused_paths_;
    int received_ = 0, sent_ = 0, refused_ = 0;
    uint64_t received_bytes_ = 0, sent_bytes_ = 0;
    HXCOMM_RESULT first_failure_ = HXCOMM_OK;
};

}  // namespace hxlink
