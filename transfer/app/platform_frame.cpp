#include "transfer/app/platform_frame.h"

#include <QMetaObject>

#include "transfer/core/language_select.h"
#include "transfer/core/texts.h"
#include "transfer/screens/model/launcher_model.h"

namespace hxr::transfer::app {

PlatformFrame::PlatformFrame(Handlers handlers) : handlers_(std::move(handlers)) {
    const QByteArray title = Text(kTitleText).toUtf8();
    hwnd_ = plat::msg::CreateWindow(kFrameClass, title.toStdString(),
                                    [this](plat::msg::HWND, uint32_t message, uint64_t wParam,
                                           int64_t) { return Procedure(message, wParam); });
}

PlatformFrame::~PlatformFrame() {
    if (hwnd_ != 0) plat::msg::DestroyWindow(hwnd_);
}

int64_t PlatformFrame::Procedure(uint32_t message, uint64_t wParam) {
    if (message == kWmCommand && handlers_.screen) {
        const int screen = ScreenOfWayInCommand(static_cast<int>(wParam & 0xFFFF));
        if (screen >= 0) {
            QMetaObject::invokeMethod(
                &context_, [this, screen] { handlers_.screen(screen); }, Qt::QueuedConnection);
            return 0;
        }
    }
    const std::function<void()>* handler = nullptr;
    if (message == plat::msg::WM_CLOSE) handler = &handlers_.close;
    if (message == kWmCommand && (wParam & 0xFFFF) == kCmdRestore) handler = &handlers_.restore;
    if (handler != nullptr && *handler) {
        QMetaObject::invokeMethod(&context_, *handler, Qt::QueuedConnection);
    }
    return 0;
}

}  // namespace hxr::transfer::app
