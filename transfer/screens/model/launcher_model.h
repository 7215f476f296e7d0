// The launcher screen's logic: the status box, the four buttons, and the ways into the automatic
// settings and the log view, which the buttons do not offer (the launcher's right-click menu and
// keys, the tray menu, the command line and a second start's request all end here).
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>

#include "transfer/core/view_state.h"
#include "transfer/screens/model/screen.h"

namespace hxr::transfer {

class CHxrTransferView;

// How the user asked for a screen; named in the screen's log line.
enum class WayIn { kLauncherMenu, kShortcut, kTrayMenu, kCommandLine, kHandover };

// The commands of those menus, also carried to a running instance by a second start.
inline constexpr int kCmdAutoSetting1 = 32784;
inline constexpr int kCmdAutoSetting2 = 32785;
inline constexpr int kCmdLogView = 32786;
// The entries of the launcher's right-click menu and the tray menu, in their order, with the
// launcher's keys for them.
struct WayInEntry {
    int command;
    int text;
    int screen;
    QKeyCombination key;
};
inline constexpr WayInEntry kWayInEntries[] = {
    {kCmdAutoSetting1, 63011, kScreenAuto1, Qt::CTRL | Qt::Key_1},
    {kCmdAutoSetting2, 63012, kScreenAuto2, Qt::CTRL | Qt::Key_2},
    {kCmdLogView, 63013, kScreenLogView, Qt::CTRL | Qt::Key_L},
};
// The screen of a command (-1: none of them), and the command of a screen (0: none).
int ScreenOfWayInCommand(int command);
int WayInCommandOfScreen(int screen);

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

    // Whether the other ways in act now: the launcher is shown and enabled (not locked while
    // listening) and the view is not stopping communication.
    bool WayInOpen() const;
    // Automatic setting `index` (0 or 1): after ConfirmLeaveComm = 1, like the buttons that
    // leave for another activity. The log view: without a question. Each acts only while
    // WayInOpen and logs its 'D' line, naming the way, when it switches; true then.
    bool OnAutoSetting(int index, WayIn way);
    bool OnLogView(WayIn way);
    // One of the two by screen index (4, 5 or 6); any other does nothing.
    bool EnterScreen(int screen, WayIn way);

    void OnShow() override { RefreshStatus(); }
    void OnCommState(int) override { RefreshStatus(); }

  private:
    CHxrTransferView& view_;
    LauncherStatus status_;
};

}  // namespace hxr::transfer
