// The main window's presence in the notification area: icon 128 with tip 105 and menu 190
// (32782 restore; the automatic settings 1 and 2 and the log view, as on the launcher's menu;
// 32783 exit). The exit item follows the close item of the window, the screen items are enabled
// as the main window says; the document's pop-up counter is raised while the menu is open, so
// nothing that waits for a quiet window (the auto-exit after listening) acts under it.
#pragma once

#include <QAction>
#include <QObject>
#include <memory>
#include <vector>

#include "transfer/screens/shell/tray_icon.h"

class QMenu;

namespace hxr::transfer {

class CHxrTransferDoc;

inline constexpr int kTrayIconArt = 128;
inline constexpr int kTrayTipText = 105;
inline constexpr int kTrayMenuId = 190;
inline constexpr int kCmdRestore = 32782;
inline constexpr int kCmdExit = 32783;

class ShellTray : public QObject {
    Q_OBJECT

  public:
    // `doc` outlives the tray.
    ShellTray(CHxrTransferDoc& doc, std::unique_ptr<ITrayIcon> icon, QObject* parent = nullptr);
    ~ShellTray() override;

    // Adds the icon; false when there is no notification area.
    bool Show();
    void Hide();
    bool IsShown() const;

    void SetExitEnabled(bool on);
    void SetScreensEnabled(bool on);

    ITrayIcon& icon() { return *icon_; }
    QMenu& menu() { return *menu_; }
    QAction& restore_action() { return *restore_; }
    QAction& exit_action() { return *exit_; }
    // The item of screen 4, 5 or 6 (nullptr for any other).
    QAction* screen_action(int screen) const;

  signals:
    // A double click or the restore item.
    void restoreRequested();
    // The exit item (only while it is enabled).
    void exitRequested();
    // A screen item (4, 5 or 6; only while enabled).
    void screenRequested(int screen);
    // The menu is about to open (the window updates the items' state).
    void menuAboutToShow();

  private:
    CHxrTransferDoc& doc_;
    std::unique_ptr<ITrayIcon> icon_;
    std::unique_ptr<QMenu> menu_;
    QAction* restore_ = nullptr;
    QAction* exit_ = nullptr;
    std::vector<QAction*> screens_;
};

}  // namespace hxr::transfer
