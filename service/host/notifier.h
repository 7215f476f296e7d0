// The service's state for systemd, through sd_notify. Without NOTIFY_SOCKET (a run by hand)
// nothing is sent; a socket that refuses is reported once on standard error and the service runs
// on, since the state is information only.
#pragma once

#include <string>

namespace hxr::service {

class Notifier {
  public:
    // `state` is one or more "NAME=value" lines. False when it could not be delivered.
    bool Send(const std::string& state);

  private:
    bool complained_ = false;
};

}  // namespace hxr::service
