#include "tools/common/serve_report.h"

#include <cstdio>

#include "tools/common/result_text.h"

namespace hxtools {

void ServeReport::Listening(const std::string& port, const std::string& recv,
                            const std::string& send) const {
    std::fprintf(stderr, "%s: listening on %s (receive folder %s, send folder %s)\n", tool.c_str(),
                 port.c_str(), recv.c_str(), send.c_str());
}

void ServeReport::Connected(const std::string& name) const {
    std::fprintf(stderr, "%s: %s \"%s\" connected\n", tool.c_str(), peer.c_str(), name.c_str());
}

void ServeReport::Ended(const std::string& name, HXCOMM_RESULT r,
                        const std::string& summary) const {
    std::fprintf(stderr, "%s: session with %s \"%s\" ended: %s%s%s\n", tool.c_str(), peer.c_str(),
                 name.c_str(), ResultText(r).c_str(), summary.empty() ? "" : "; ", summary.c_str());
}

void ServeReport::DiscoveryAnswered(const std::string& name) const {
    if (name.empty()) {
        std::fprintf(stderr, "%s: discovery answered\n", tool.c_str());
    } else {
        std::fprintf(stderr, "%s: discovery by \"%s\" answered\n", tool.c_str(), name.c_str());
    }
}

void ServeReport::BrokeOff(HXCOMM_RESULT r) const {
    std::fprintf(stderr, "%s: a call broke off: %s\n", tool.c_str(), ResultText(r).c_str());
}

void ServeReport::Stopped() const {
    std::fprintf(stderr, "%s: stopped\n", tool.c_str());
}

bool EndsListening(HXCOMM_RESULT r) {
    return r == HXCOMM_NOTFOUND || r == HXCOMM_INUSE || r == HXCOMM_NOTINITIALISED ||
           r == HXCOMM_TIMEOUT;
}

}  // namespace hxtools
