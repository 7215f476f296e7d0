// What hxrlink can find out about a port by itself, to tell the causes apart that the library
// reports with one code: a serial device that is not there, nothing listening at a TCP address
// (while the library keeps trying, the user hears of it at once), an agent program that is
// missing.
#pragma once

#include <hxcomm.h>

#include <chrono>
#include <string>

#include "tools/common/port_alias.h"
#include "tools/common/tool_options.h"

namespace hxlink {

// The serial device a port opens (a device path, or PORT_DIR/COMn), empty for other ports.
std::string SerialDevice(const hxtools::PortChoice& choice);
// Why the serial device cannot be opened now; empty when it can (or the port is no serial one).
std::string SerialProblem(const hxtools::PortChoice& choice);
// Why an agent program cannot be found; empty when it is there.
std::string AgentProblem(bool listener);

// Watches a TCP connection attempt the library makes: while it waits, a connection of its own
// now and then tells whether anything listens there.
class ConnectWatch {
  public:
    ConnectWatch(const hxtools::PortChoice& choice, const hxtools::ToolOptions& options);
    // Called while the library waits: reports "waiting for ..." on standard error, once, and on
    // a terminal again every few seconds.
    void Poll();
    // The reason of a connection that failed with r (empty: the result's usual meaning).
    std::string Why(HXCOMM_RESULT r) const;

  private:
    using Clock = std::chrono::steady_clock;
    std::string host_;
    int port_ = 0;
    const hxtools::ToolOptions& options_;
    const hxtools::PortChoice& choice_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point probed_{};
    Clock::time_point said_{};
    bool refused_ = false;
    bool said_once_ = false;
};

}  // namespace hxlink
