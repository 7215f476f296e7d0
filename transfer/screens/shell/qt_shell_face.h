// The main view's face on screen. The view is made with its face before the main window
// exists, so the face forwards to the window bound to it and does nothing while none is (the
// window takes the view's state when it binds).
#pragma once

#include <QPointer>

#include "transfer/screens/model/shell_face.h"

namespace hxr::transfer {

class CMainFrame;

class QtShellFace final : public IShellFace {
  public:
    // nullptr unbinds.
    void Bind(CMainFrame* frame);
    CMainFrame* frame() const;

    void SetCloseEnabled(bool on) override;
    void SetLauncherEnabled(bool on) override;
    void SetBusyCursor(bool on) override;
    void SwitchScreen(int previous, int index) override;
    void PostClose() override;

  private:
    QPointer<CMainFrame> frame_;
};

}  // namespace hxr::transfer
