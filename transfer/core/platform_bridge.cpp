#include "transfer/core/platform_bridge.h"

#include "platform/msg_api.h"

namespace hxr::transfer {

PlatformBridge::PlatformBridge(QObject* parent) : QObject(parent) {
    plat::msg::EnsureQueue();
    const int fd = plat::msg::QueueEventFd();
    if (fd < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PlatformBridge::Pump);
}

PlatformBridge::~PlatformBridge() = default;

void PlatformBridge::Pump() {
    // The descriptor stays readable while work waits, so nested loops started by a procedure
    // keep serving the queue; a pending quit would keep it readable, so it is taken here.
    if (plat::msg::PumpPending()) return;
    plat::msg::Msg msg;
    while (plat::msg::PeekMessage(msg, true)) {
        if (msg.message == plat::msg::WM_QUIT) {
            emit quitPosted(static_cast<int>(static_cast<int64_t>(msg.wParam)));
            return;
        }
        plat::msg::DispatchMessage(msg);
    }
}

}  // namespace hxr::transfer
