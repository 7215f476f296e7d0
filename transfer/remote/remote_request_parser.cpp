#include "transfer/remote/remote_request_parser.h"

namespace hxr::transfer::remote {

namespace {

constexpr std::array<Request, 3> kRequests = {Request::kHello, Request::kExecute,
                                              Request::kAreYouOk};

}  // namespace

std::string_view RequestText(Request request) {
    switch (request) {
        case Request::kHello:
            return "Hello This is Client\t";
        case Request::kExecute:
            return "Please Execute\t";
        case Request::kAreYouOk:
            return "Are you OK\t";
    }
    return {};
}

std::vector<Request> RequestParser::Feed(std::string_view bytes) {
    std::vector<Request> found;
    for (const char byte : bytes) {
        Request done{};
        if (Step(byte, done)) found.push_back(done);
    }
    return found;
}

bool RequestParser::Step(char byte, Request& done) {
    if (byte == '\r' || byte == '\n' || byte == '\0') return false;
    const Match match = Extend(byte, done);
    if (match != Match::kBroken) return match == Match::kDone;
    if (partial_.empty()) return false;  // a byte that starts no request
    // The match broke on this byte: it may begin the next request ("HHello ...").
    partial_.clear();
    return Extend(byte, done) == Match::kDone;
}

RequestParser::Match RequestParser::Extend(char byte, Request& done) {
    partial_.push_back(byte);
    bool candidate = false;
    for (const Request r : kRequests) {
        const std::string_view text = RequestText(r);
        if (!text.starts_with(partial_)) continue;
        if (text.size() == partial_.size()) {
            partial_.clear();
            done = r;
            return Match::kDone;
        }
        candidate = true;
    }
    if (candidate) return Match::kMatching;
    partial_.pop_back();
    return Match::kBroken;
}

}  // namespace hxr::transfer::remote
