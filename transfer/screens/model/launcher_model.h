// The launcher screen's logic: the status box and the four buttons.
#pragma once

#include <QString>
#include <cstdint>

#include "transfer/screens/model/screen.h"

namespace hxr::transfer {

class CHxrTransferView;

// The status box's look.
struct LauncherStatus {
    QString text;
    bool bold = false;
    std::uint32_t background = 0xFFFFFF;  // COLORREF (0x00BBGGRR)
};

class CLauncherModel : public IScreen {
  public:
    explicit CLauncherModel(CHxrTransferView& view);

    // The status box rule: idle → 6007 on white; listening → 6006 bold on light green; any
    // other mode keeps the last look.
    void RefreshStatus();
    const LauncherStatus& status() const { return status_; }

    // The buttons. Each logs its 'D' line only when it acts; exit always logs.
    void OnListen();          // 1000
    void OnSystemSettings();  // 1003
    void OnManual();          // 1011
    void OnExit();            // 1014

    void OnShow() override { RefreshStatus(); }
    void OnCommState(int) override { RefreshStatus(); }

  private:
    CHxrTransferView& view_;
    LauncherStatus status_;
};

}  // namespace hxr::transfer
