#include "tools/engine_common/serve_loop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/common/serve_report.h"

namespace hxtools {

namespace {

// The transport counts this down in whole seconds; an unlimited wait renews it.
constexpr uint32_t kLongWait = 3600;

}  // namespace

HXCOMM_RESULT ServeLoop(CommServer& server, const ServeConfig& config, SignalWatch& signals) {
    signals.OnSignal([&server] { server.StopForce(); });
    const uint32_t wait = config.call_wait_limited ? config.call_wait : kLongWait;
    const ServeReport report{config.tool, config.peer};
    HXCOMM_RESULT last = HXCOMM_OK;
    while (!signals.Fired()) {
        const HXCOMM_RESULT listened = server.Listen(wait);
        if (signals.Fired()) break;
        if (listened == HXCOMM_TIMEOUT && !config.call_wait_limited) continue;
        if (listened == HXCOMM_REFUSED) {
            // A terminal that only wanted to be found.
            report.DiscoveryAnswered(server.HTName());
            if (config.once) return HXCOMM_REFUSED;
            continue;
        }
        if (listened != HXCOMM_OK) {
            if (config.once || EndsListening(listened)) return listened;
            report.BrokeOff(listened);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        report.Connected(server.HTName());
        last = server.Accept(config.timeout);
        if (signals.Fired()) break;
        report.Ended(server.HTName(), last);
        if (config.once) return last;
    }
    signals.OnSignal({});
    report.Stopped();
    return HXCOMM_OK;
}

}  // namespace hxtools
