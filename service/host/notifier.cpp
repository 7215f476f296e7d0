#include "service/host/notifier.h"

#include <systemd/sd-daemon.h>

#include <cstdio>
#include <cstring>

namespace hxr::service {

bool Notifier::Send(const std::string& state) {
    const int rc = sd_notify(0, state.c_str());
    if (rc >= 0) return true;
    if (!complained_) {
        complained_ = true;
        std::fprintf(stderr, "cannot report the state to systemd: %s\n", std::strerror(-rc));
    }
    return false;
}

}  // namespace hxr::service
