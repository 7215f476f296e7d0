#include "agents/listener/listen_cycle.h"

#include <cstdio>

#include "linkengine/session/comm_server.h"

namespace agents {

namespace {

// What a failed wait for a terminal says, how long listening pauses before the next one, and
// whether listening ends.
struct ListenOutcome {
    HXCOMM_RESULT result;
    const char* text;  // null: nothing written
    int pause_ms;
    bool stop;
};

constexpr ListenOutcome kOutcomes[] = {
    {HXCOMM_REFUSED, "ONLY DISCOVERY\r\n", 500, false},
    {HXCOMM_TIMEOUT, "HXCOMM_TIMEOUT!!\r\n", 500, false},
    {HXCOMM_INUSE, "HXCOMM_INUSE!!\r\n", 500, false},
    {HXCOMM_NOTFOUND, "HXCOMM_NOTFOUND!!\r\n", 5000, false},
    {HXCOMM_NETDOWN, "HXCOMM_NETDOWN!!\r\n", 500, false},
    // Also a terminal whose first packet was no well-formed connect request.
    {HXCOMM_INCOMPLETE, "HXCOMM_INCOMPLETE!!\r\n", 500, false},
    {HXCOMM_NOTINITIALISED, "HXCOMM_NOTINITIALISED!!\r\n", 0, true},
    {HXCOMM_OTHER, "HXCOMM_OTHER!!\r\n", 0, true},
    {HXCOMM_CANCELED, nullptr, 0, true},
};

const char* AcceptText(HXCOMM_RESULT r) {
    switch (r) {
        case HXCOMM_OK:
            return "good disconnection\r\n";
        case HXCOMM_OTHER:
            return "HXCOMM_OTHER!!\r\n";
        case HXCOMM_TIMEOUT:
            return "HXCOMM_TIMEOUT!!\r\n";
        case HXCOMM_NETDOWN:
            return "HXCOMM_NETDOWN!!\r\n";
        default:
            return nullptr;
    }
}

}  // namespace

HXCOMM_RESULT ListenCycle::Run(bool* stop) {
    *stop = false;
    hooks_.Text("Listen...\n");
    hooks_.Listening();
    const HXCOMM_RESULT r = server_.Listen(times_.listen_seconds);
    if (r == HXCOMM_OK) return Serve();
    for (const ListenOutcome& o : kOutcomes) {
        if (o.result != r) continue;
        if (o.text) hooks_.Text(o.text);
        *stop = o.stop;
        if (o.pause_ms > 0) hooks_.Pause(o.pause_ms);
        return r;
    }
    char text[48];
    std::snprintf(text, sizeof text, "other[%d]!!(Listen)\r\n", static_cast<int>(r));
    hooks_.Text(text);
    *stop = true;
    return r;
}

HXCOMM_RESULT ListenCycle::Serve() {
    hooks_.Text("Accept...\n");
    hooks_.Accepted(server_.HTName());
    const HXCOMM_RESULT r = server_.Accept(times_.accept_seconds);
    char other[32];
    const char* text = AcceptText(r);
    if (!text) {
        std::snprintf(other, sizeof other, "other[%d]!!\r\n", static_cast<int>(r));
        text = other;
    }
    server_.Log().Output(text);
    hooks_.Text(text);
    hooks_.Served();
    return r;
}

}  // namespace agents
