#include "tools/common/serve_loop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/common/result_text.h"

namespace hxtools {

namespace {

// The transport counts this down in whole seconds; an unlimited wait renews it.
constexpr uint32_t kLongWait = 3600;

bool EndsListening(HXCOMM_RESULT r) {
    return r == HXCOMM_NOTFOUND || r == HXCOMM_INUSE || r == HXCOMM_NOTINITIALISED ||
           r == HXCOMM_TIMEOUT;
}

}  // namespace

HXCOMM_RESULT ServeLoop(CommServer& server, const ServeConfig& config, SignalWatch& signals) {
    signals.OnSignal([&server] { server.StopForce(); });
    const uint32_t wait = config.call_wait_limited ? config.call_wait : kLongWait;
    const char* tool = config.tool.c_str();
    HXCOMM_RESULT last = HXCOMM_OK;
    while (!signals.Fired()) {
        const HXCOMM_RESULT listened = server.Listen(wait);
        if (signals.Fired()) break;
        if (listened == HXCOMM_TIMEOUT && !config.call_wait_limited) continue;
        if (listened == HXCOMM_REFUSED) {
            // A terminal that only wanted to be found.
            std::fprintf(stderr, "%s: discovery by \"%s\" answered\n", tool, server.HTName());
            if (config.once) return HXCOMM_REFUSED;
            continue;
        }
        if (listened != HXCOMM_OK) {
            // A port that cannot be used, or a limited wait that ran out, ends listening. Anything
            // else was one caller that broke off or never began its session (a port scan, a
            // wrong peer, a pulled cable).
            if (config.once || EndsListening(listened)) return listened;
            std::fprintf(stderr, "%s: a call broke off: %s\n", tool, ResultText(listened).c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        std::fprintf(stderr, "%s: %s \"%s\" connected\n", tool, config.peer.c_str(),
                     server.HTName());
        last = server.Accept(config.timeout);
        if (signals.Fired()) break;
        std::fprintf(stderr, "%s: session with %s \"%s\" ended: %s\n", tool, config.peer.c_str(),
                     server.HTName(), ResultText(last).c_str());
        if (config.once) return last;
    }
    signals.OnSignal({});
    std::fprintf(stderr, "%s: stopped\n", tool);
    return HXCOMM_OK;
}

}  // namespace hxtools
