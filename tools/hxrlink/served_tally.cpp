/*
 * Turns the records and refusal events of a listening session into totals, with one line on
 * standard error for a finished, failed or refused request. Record sorts the records by status and
 * by whether a transfer is running; a refused request's name waits in a queue there until Refused
 * takes it together with its result. Result and Summary read the totals, which Reset clears
 * between sessions.
 */
#include "tools/hxrlink/served_tally.h"

#include <cstdio>
#include <cstring>

#include "tools/common/result_text.h"

namespace hxlink {

namespace {

// Status values of the records.
constexpr int32_t kSending = 0;
constexpr int32_t kReceiving = 1;
constexpr int32_t kSaving = 2;
constexpr int32_t kFinished = 3;

std::string NamePart(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Files(int n, uint64_t bytes) {
    return std::to_string(n) + (n == 1 ? " file (" : " files (") + std::to_string(bytes) +
           " bytes)";
}

}  // namespace

ServedTally::ServedTally(const std::string& send_folder, const std::string& recv_folder)
    : paths_(send_folder, recv_folder, true) {}

// Assigning a fresh object also drops the running transfer, the queued refusals and the first
// failure. The folders are read from paths_ before it is overwritten.
void ServedTally::Reset() {
    *this =
        ServedTally(paths_.Folder(hxr::PathRoot::kSend), paths_.Folder(hxr::PathRoot::kReceive));
}

bool ServedTally::Record(const HXCOMM_TransProgress& p) {
    // strnlen bounds the read, as a name that fills the whole array has no terminating null.
    const std::string name(p.filename, strnlen(p.filename, sizeof p.filename));
    // The last record may give a path where the progress records gave the bare name, so both forms
    // count as the running transfer.
    const bool running = !current_.empty() && (name == current_ || NamePart(name) == current_);
    if (p.status == kSending && p.trans_size == 0 &&
        name.find_first_of("\\/") != std::string::npos) {
        send_path_ = name;  // a file about to be sent
        return true;
    }
    if (p.status == kSending || p.status == kReceiving || p.status == kSaving) {
        current_ = name;
        receiving_ = p.status != kSending;
        return false;
    }
    if (!running) {
        // A failed record of no transfer: a refused request, its result comes next.
        refused_paths_.push_back(name);
        return true;
    }
    current_.clear();
    // With send_path_ "\DATA\A.TXT" and a record named "A.TXT", the whole path is shown and
    // mapped; otherwise the record's own name is used.
    const bool known_path = !receiving_ && NamePart(send_path_) == name;
    const std::string shown = known_path ? send_path_ : name;
    const hxr::MappedPath local =
        paths_.Map(shown, receiving_ ? hxr::PathRoot::kReceive : hxr::PathRoot::kSend);
    const std::string where = local.ok() ? local.path : "?";
    if (p.status == kFinished) {
        if (receiving_) {
            ++received_;
            received_bytes_ += p.filesize;
        } else {
            ++sent_;
            sent_bytes_ += p.filesize;
        }
        std::fprintf(stderr, "hxrlink: %s %s (%llu bytes) %s %s\n",
                     receiving_ ? "received" : "sent", shown.c_str(),
                     static_cast<unsigned long long>(p.filesize), receiving_ ? "into" : "from",
                     where.c_str());
    } else {
        Fail(HXCOMM_INCOMPLETE);
        std::fprintf(stderr, "hxrlink: %s %s failed after %llu of %llu bytes\n",
                     receiving_ ? "receiving" : "sending", shown.c_str(),
                     static_cast<unsigned long long>(p.trans_size),
                     static_cast<unsigned long long>(p.filesize));
    }
    if (!receiving_) send_path_.clear();
    return false;
}

void ServedTally::Refused(HXCOMM_RESULT r) {
    ++refused_;
    Fail(r);
    std::string path = "a request";
    // Names and results pair up in order of arrival; with no name queued the line says "a
    // request".
    if (!refused_paths_.empty()) {
        path = refused_paths_.front();
        refused_paths_.pop_front();
    }
    std::fprintf(stderr, "hxrlink: refused %s: %s\n", path.c_str(), hxtools::ResultText(r).c_str());
}

HXCOMM_RESULT ServedTally::Result(HXCOMM_RESULT session) const {
    return session != HXCOMM_OK ? session : first_failure_;
}

std::string ServedTally::Summary() const {
    return "received " + Files(received_, received_bytes_) + ", sent " + Files(sent_, sent_bytes_) +
           ", refused " + std::to_string(refused_);
}

}  // namespace hxlink
