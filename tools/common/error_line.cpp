#include "tools/common/error_line.h"

#include <signal.h>

#include <cstdio>

#include "tools/common/result_text.h"

namespace hxtools {

std::string Cause(HXCOMM_RESULT r) {
    switch (r) {
        case HXCOMM_NOTFOUNDDRIVE:
            return "no such drive or root folder on the terminal";
        case HXCOMM_NOTCREATEFOLDER:
            return "the folder does not exist (--no-create-folder)";
        case HXCOMM_NOTOVERWRITE:
            return "the file exists already (--no-overwrite)";
        case HXCOMM_OTHER:
            return "the peer could not do it";
        case HXCOMM_INCOMPLETE:
            return "not completed, or an invalid argument";
        case HXCOMM_FILENOTFOUND:
            return "no such file or folder";
        case HXCOMM_BIGDATA:
            return "not enough free space, or a size that cannot be handled";
        case HXCOMM_NETDOWN:
            return "the link went down";
        case HXCOMM_TIMEOUT:
            return "no answer in time";
        case HXCOMM_CANCELED:
            return "cancelled";
        case HXCOMM_REFUSED:
            return "the peer refused";
        case HXCOMM_NOTFOUND:
            return "the port or the peer was not found";
        case HXCOMM_NOTCONNECT:
            return "not connected";
        case HXCOMM_INUSE:
            return "the port is busy (another link uses it)";
        case HXCOMM_NOTINITIALISED:
            return "the link could not be made";
        default:
            return "failed";
    }
}

std::string ErrorLine(const std::string& tool, const Failure& f) {
    std::string line = tool + ": ";
    if (!f.what.empty()) line += f.what + ": ";
    line += f.why.empty() ? Cause(f.result) : f.why;
    return line + " (" + ResultText(f.result) + ")";
}

void PrintFailure(const std::string& tool, const Failure& f) {
    if (f.result == HXCOMM_OK) return;
    std::fprintf(stderr, "%s\n", ErrorLine(tool, f).c_str());
    std::fflush(stderr);
}

int RunStatus(HXCOMM_RESULT r, int signal_number) {
    if (signal_number == SIGINT) return 130;
    if (signal_number == SIGTERM) return 143;
    return ExitStatus(r);
}

}  // namespace hxtools
