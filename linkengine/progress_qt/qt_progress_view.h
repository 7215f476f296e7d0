// The engine's ProgressView on the plug-in's GUI thread. Calls record what the window is to show
// and post one update to the GUI thread (updates that pile up while it is busy merge into one),
// so the caller never waits for Qt; only the view's end waits, for a bounded time, until its
// window is gone. The user's actions go back to the owning dialog from the GUI thread, until the
// view is destroyed.
#pragma once

#include <memory>

#include "linkengine/session/progress_dialog.h"

namespace hxrqt {

class QtProgressView final : public ProgressView {
  public:
    explicit QtProgressView(ProgressDialog& owner);
    ~QtProgressView() override;
    QtProgressView(const QtProgressView&) = delete;
    QtProgressView& operator=(const QtProgressView&) = delete;

    void MinimizeAndHide() override;
    void SetTopMost(bool on) override;
    void ShowPortLabel(bool shown) override;
    void SetPortLabel(std::string_view text) override;
    bool IsMinimized() override;
    void SetCaption(std::string_view text) override;
    void SetStateLabel(std::string_view text) override;
    void SetFileName(std::string_view text) override;
    void SetByteCount(std::string_view text) override;
    void SetBar(int percent) override;
    void ShowWindow() override;
    void BringToFront() override;
    void HideWindow() override;
    void Repaint() override;

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

// The factory the plug-in registers.
std::unique_ptr<ProgressView> MakeQtProgressView(ProgressDialog& owner);

}  // namespace hxrqt
