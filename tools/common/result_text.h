// Results as the tools print and read them: "HXCOMM_FILENOTFOUND (-309)".
#pragma once

#include <hxcomm_records.h>

#include <optional>
#include <string>
#include <string_view>

namespace hxtools {

// "NAME (number)"; a value that is no result code reads "unknown result (number)".
std::string ResultText(HXCOMM_RESULT r);

// A result given as its number ("-314") or its name ("HXCOMM_REFUSED", case ignored).
std::optional<HXCOMM_RESULT> ParseResult(std::string_view text);

// The tool's exit status for a result: 0 for HXCOMM_OK, else 1.
inline int ExitStatus(HXCOMM_RESULT r) {
    return r == HXCOMM_OK ? 0 : 1;
}

// Exit status of bad arguments.
inline constexpr int kUsageStatus = 2;

}  // namespace hxtools
