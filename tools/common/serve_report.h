// The lines a waiting program writes to standard error about the calls it takes, the same for
// hxrterm serve (in-process) and hxrlink listen (through the listener agent).
#pragma once

#include <hxcomm_records.h>

#include <string>

namespace hxtools {

struct ServeReport {
    std::string tool;  // prefix of the lines ("hxrlink")
    std::string peer;  // what the other side is called ("terminal", "PC")

    void Listening(const std::string& port, const std::string& recv, const std::string& send) const;
    void Connected(const std::string& name) const;
    // summary: what the session served, when it is known ("received 1 file (3 bytes), ...").
    void Ended(const std::string& name, HXCOMM_RESULT r, const std::string& summary = {}) const;
    // A caller that only wanted to be found; the name when it is known.
    void DiscoveryAnswered(const std::string& name) const;
    void BrokeOff(HXCOMM_RESULT r) const;
    void Stopped() const;
};

// Whether a failed wait for a call ends listening: the port cannot be used, or a limited wait
// ran out. Anything else was one caller that broke off or never began its session (a port
// scan, a wrong peer, a pulled cable).
bool EndsListening(HXCOMM_RESULT r);

}  // namespace hxtools
