/*
 * Passes each of the view's requests to the bound window and drops it when there is none; the
 * guarded pointer turns null by itself if the window is destroyed while still bound.
 */
#include "transfer/screens/shell/qt_shell_face.h"

#include "transfer/screens/shell/main_frame.h"

namespace hxr::transfer {

void QtShellFace::Bind(CMainFrame* frame) {
    frame_ = frame;
}

CMainFrame* QtShellFace::frame() const {
    return frame_;
}

void QtShellFace::SetCloseEnabled(bool on) {
    if (frame_) frame_->SetCloseEnabled(on);
}

void QtShellFace::SetLauncherEnabled(bool on) {
    if (frame_) frame_->SetLauncherEnabled(on);
}

void QtShellFace::SetBusyCursor(bool on) {
    if (frame_) frame_->SetBusyCursor(on);
}

void QtShellFace::SwitchScreen(int previous, int index) {
    if (frame_) frame_->SwitchScreen(previous, index);
}

void QtShellFace::PostClose() {
    if (frame_) frame_->PostClose();
}

}  // namespace hxr::transfer
