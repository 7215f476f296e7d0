#include "linkengine/session/dmy_window.h"

#include "linkengine/session/agent_link.h"

DmyWindow::DmyWindow(int debug_pane) : debug_pane_(debug_pane), link_(std::make_shared<Link>()) {}

DmyWindow::~DmyWindow() {
    link_->owner.store(nullptr);
    // Only a window that still exists and belongs to this thread can be destroyed here; one
    // destroyed by its own WM_CLOSE handling is gone already.
    if (hwnd_ != 0 && link_->alive.load() &&
        plat::msg::WindowThread(hwnd_) == plat::msg::CurrentThreadId()) {
        plat::msg::DestroyWindow(hwnd_);
    }
}

int DmyWindow::Create(void* instance, const char* title) {
    if (hwnd_ != 0) return 0;
    instance_ = instance;
    std::shared_ptr<Link> link = link_;
    hwnd_ = plat::msg::CreateWindow(
        kAgentWindowClass, title ? title : "",
        [link](plat::msg::HWND hwnd, uint32_t message, uint64_t wparam, int64_t lparam) -> int64_t {
            if (message == plat::msg::WM_DESTROY) link->alive.store(false);
            DmyWindow* self = link->owner.load();
            return self ? self->OnMessage(hwnd, message, wparam, lparam)
                        : plat::msg::DefWindowProc(hwnd, message, wparam, lparam);
        });
    if (hwnd_ == 0) return 0;
    link->alive.store(true);
    link->owner.store(this);
    return 1;
}

void DmyWindow::DebugPrint(const char* text) {
    if (!debug_pane_ || !text) return;
    std::lock_guard<std::mutex> hold(pane_lock_);
    pane_text_ += text;
}

std::string DmyWindow::DebugText() const {
    std::lock_guard<std::mutex> hold(pane_lock_);
    return pane_text_;
}

int64_t DmyWindow::OnMessage(plat::msg::HWND hwnd, uint32_t message, uint64_t wparam,
                             int64_t lparam) {
    return plat::msg::DefWindowProc(hwnd, message, wparam, lparam);
}
