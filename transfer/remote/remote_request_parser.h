// The remote-control requests: the three exact texts a host sends, and the parser that finds
// them in the byte stream. Plain C++ (no Qt) so it can be exercised on its own.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hxr::transfer::remote {

enum class Request {
    kHello,    // "Hello This is Client\t"
    kExecute,  // "Please Execute\t"
    kAreYouOk  // "Are you OK\t"
};

// The exact text of a request, its closing tab included.
std::string_view RequestText(Request request);

// Finds the requests in received bytes, however they are split. CR, LF and NUL are skipped
// anywhere; matching is exact and case-sensitive. The text being matched never grows past the
// longest request: it is dropped as soon as no request can still match, and the byte that broke
// the match is tried again as the start of a request.
class RequestParser {
  public:
    // The requests completed by these bytes, in order.
    std::vector<Request> Feed(std::string_view bytes);

    // The bytes matched so far of a request not yet complete.
    const std::string& Partial() const { return partial_; }

  private:
    // Appends one byte; true with `done` set when it completed a request.
    enum class Match { kBroken, kMatching, kDone };
    bool Step(char byte, Request& done);
    // Appends `byte` when some request can still match; kBroken leaves the text as it was.
    Match Extend(char byte, Request& done);

    std::string partial_;
};

}  // namespace hxr::transfer::remote
