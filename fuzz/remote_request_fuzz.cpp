// Arbitrary bytes through the remote-control request parser: however the stream is split, it
// finds exactly the requests the stream holds once CR, LF and NUL are taken out, and what it
// keeps of an unfinished request never grows past the longest request.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/remote/remote_request_parser.h"

namespace {

using hxr::transfer::remote::Request;
using hxr::transfer::remote::RequestParser;
using hxr::transfer::remote::RequestText;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Each request begins with a letter no request holds elsewhere, so the requests in a stream are
// simply the places where one of the texts stands.
std::vector<Request> Expected(std::string_view bytes) {
    std::string clean;
    for (const char c : bytes) {
        if (c != '\r' && c != '\n' && c != '\0') clean.push_back(c);
    }
    std::vector<Request> found;
    for (size_t at = 0; at < clean.size(); ++at) {
        for (const Request r : {Request::kHello, Request::kExecute, Request::kAreYouOk}) {
            if (std::string_view(clean).substr(at).starts_with(RequestText(r))) found.push_back(r);
        }
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t step = 1 + data[0] % 8;  // the first byte chooses the segment size
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<Request> expected = Expected(bytes);

    RequestParser whole;
    Check(whole.Feed(bytes) == expected);
    Check(whole.Partial().size() < RequestText(Request::kHello).size());

    RequestParser split;
    std::vector<Request> found;
    for (size_t at = 0; at < bytes.size(); at += step) {
        for (const Request r : split.Feed(bytes.substr(at, step))) found.push_back(r);
        Check(split.Partial().size() < RequestText(Request::kHello).size());
    }
    Check(found == expected);
    Check(split.Partial() == whole.Partial());
    return 0;
}
