// The application's main window: fixed at the screens' size, no menu bar, title, minimise and
// close only. It stacks the seven screens' widgets (one shown at a time, as the view says), lets
// the view answer before it closes, and minimises into the notification area when the settings
// ask for it.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <memory>

#include "transfer/screens/elements/qt_message_box_service.h"
#include "transfer/screens/shell/screen_widgets.h"

class QStackedWidget;

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;
class CLauncherScreen;
class ITrayIcon;
class QtShellFace;
class ShellTray;

class CMainFrame : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr int kBackgroundArt = 196;
    static constexpr int kIconArt = 128;
    static constexpr int kTrayFailedText = 106;

    // `view` was made with `face`; doc, view and face outlive the frame. A view not started yet
    // is started here with the application's load options. The frame binds the face, builds the
    // screens' widgets, takes the view's state (screen, close lock, launcher) and centres itself
    // on the screen. `tray` is the notification area (nullptr: the desktop's). While the frame
    // lives, message boxes open over it.
    CMainFrame(CHxrTransferDoc& doc, CHxrTransferView& view, QtShellFace& face,
               std::unique_ptr<ITrayIcon> tray = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The screens' size: the background picture's.
    static QSize ScreenSize();

    // Out of the notification area (or the task bar) into the foreground: the tray's restore,
    // its double click and the handover from a second instance.
    void Restore();
    // The desktop session ends: the view stops everything without asking, then the window
    // closes without asking either.
    void SessionEnd();

    // What the view asks through its face.
    void SetCloseEnabled(bool on);
    void SetLauncherEnabled(bool on);
    void SetBusyCursor(bool on);
    void SwitchScreen(int previous, int index);
    void PostClose();

    bool CloseEnabled() const { return close_enabled_; }
    bool BusyCursor() const { return busy_; }
    int CurrentScreen() const;
    QWidget* ScreenWidget(int index) const;
    CLauncherScreen& launcher_screen() const;
    QStackedWidget& screens() const { return *stack_; }
    ShellTray& tray() const { return *tray_; }

  signals:
    // The window accepted a close and is going away.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void MinimiseToTray();
    void Centre();
    void ApplyEnabled();
    // The tray's screen items act where the launcher's menu does.
    void UpdateTrayScreens();

    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    QtShellFace& face_;
    QtMessageBoxService boxes_{this};
    ScopedMessageBoxFace boxes_installed_{&boxes_};
    std::unique_ptr<ShellTray> tray_;
    QStackedWidget* stack_;
    ScreenWidgets widgets_{};
    bool close_enabled_ = true;
    bool launcher_enabled_ = true;
    bool busy_ = false;
    bool asking_ = false;          // the view's close questions are open
    bool ending_session_ = false;  // close without asking
    bool centred_on_show_ = false;
};

}  // namespace hxr::transfer
