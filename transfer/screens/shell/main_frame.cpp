/*
 * Builds the stack of screens, shows the one the view names, and settles how the window closes,
 * minimises and comes back. The constructor readies the view, puts widgets over its models, binds
 * the face and then reads the view's state; later changes arrive through the face. Screen switches
 * and launcher locks end in ApplyEnabled, which also refreshes the tray's screen items. A close
 * passes through closeEvent, where the view is asked unless the session is ending.
 */
#include "transfer/screens/shell/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

#include "transfer/core/message_box_service.h"
#include "transfer/core/service_mode.h"
#include "transfer/core/texts.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"
#include "transfer/screens/settings/unit_registration_dialog.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer/screens/shell/qt_shell_face.h"
#include "transfer/screens/shell/shell_tray.h"

namespace hxr::transfer {

CMainFrame::CMainFrame(CHxrTransferDoc& doc, CHxrTransferView& view, QtShellFace& face,
                       std::unique_ptr<ITrayIcon> tray, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      doc_(doc),
      view_(view),
      face_(face),
      tray_(std::make_unique<ShellTray>(
          doc, tray ? std::move(tray) : std::make_unique<QtTrayIcon>(), this)),
      stack_(new QStackedWidget(this)) {
    setWindowTitle(ApplicationTitle());
    setWindowIcon(ArtIcon(kIconArt));
    setFixedSize(ScreenSize());
    stack_->setObjectName(QStringLiteral("screens"));
    setCentralWidget(stack_);

    // Starting comes before the widgets, which are built on the screen models that exist only in a
    // started view.
    if (!view_.Started()) view_.Start(ParamLoadOptions::ForApplication(IsServiceMode()));
    widgets_ = MakeScreenWidgets(view_, stack_);
    InstallUnitRegistration(view_, this);
    // Pages are added in the array's order, so a stack index is also the view's screen index.
    for (QWidget* screen : widgets_) {
        screen->setFixedSize(ScreenSize());
        screen->setEnabled(false);  // until shown
        stack_->addWidget(screen);
    }

    connect(tray_.get(), &ShellTray::restoreRequested, this, &CMainFrame::Restore);
    connect(tray_.get(), &ShellTray::exitRequested, this, &CMainFrame::PostClose);
    connect(tray_.get(), &ShellTray::screenRequested, this, [this](int screen) {
        // The window comes back first: the screen is opened to be used.
        Restore();
        view_.launcher().EnterScreen(screen, WayIn::kTrayMenu);
    });
    connect(tray_.get(), &ShellTray::menuAboutToShow, this, &CMainFrame::UpdateTrayScreens);

    // The view may have switched and locked before there was a window to show it.
    face_.Bind(this);
    // Calls made through the face before Bind never reached this window, so the same state is read
    // from the view here.
    close_enabled_ = view_.CloseEnabled();
    launcher_enabled_ = view_.LauncherEnabled();
    tray_->SetExitEnabled(close_enabled_);
    // A negative index names no screen; the stack then stays on the first page added.
    if (view_.ScreenIndex() >= 0) stack_->setCurrentIndex(view_.ScreenIndex());
    ApplyEnabled();
    Centre();
}

// The face is released only if it still points here, so another frame bound since keeps its
// binding. The override cursor belongs to the whole application and would outlast the window.
CMainFrame::~CMainFrame() {
    if (face_.frame() == this) face_.Bind(nullptr);
    SetBusyCursor(false);
    tray_->Hide();
}

QSize CMainFrame::ScreenSize() {
    return ArtSize(kBackgroundArt);
}

void CMainFrame::Restore() {
    tray_->Hide();
    showNormal();
    raise();
    activateWindow();
}

// The flag makes closeEvent skip both the close lock and the view's questions.
void CMainFrame::SessionEnd() {
    view_.SessionEnd();
    ending_session_ = true;
    close();
}

void CMainFrame::SetCloseEnabled(bool on) {
    close_enabled_ = on;
    tray_->SetExitEnabled(on);
}

void CMainFrame::SetLauncherEnabled(bool on) {
    launcher_enabled_ = on;
    ApplyEnabled();
}

// Qt stacks override cursors, so repeated requests must not push twice: on, on, off has to leave
// none behind.
void CMainFrame::SetBusyCursor(bool on) {
    if (on == busy_) return;
    busy_ = on;
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

// An index outside the stack changes nothing, while a previous of -1 merely has no widget to
// disable.
void CMainFrame::SwitchScreen(int previous, int index) {
    if (index < 0 || index >= stack_->count()) return;
    if (QWidget* old = ScreenWidget(previous)) old->setEnabled(false);
    stack_->setCurrentIndex(index);
    ApplyEnabled();
}

// Queued, so the caller finishes its work before closeEvent runs from the event loop.
void CMainFrame::PostClose() {
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

int CMainFrame::CurrentScreen() const {
    return stack_->currentIndex();
}

QWidget* CMainFrame::ScreenWidget(int index) const {
    return index >= 0 && index < stack_->count() ? stack_->widget(index) : nullptr;
}

CLauncherScreen& CMainFrame::launcher_screen() const {
    return *static_cast<CLauncherScreen*>(widgets_[kScreenLauncher]);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!ending_session_) {
        // A second request while the view's questions are open waits for their answer.
        if (!close_enabled_ || asking_) {
            event->ignore();
            return;
        }
        asking_ = true;
        const bool may_close = view_.QueryClose();
        asking_ = false;
        if (!may_close) {
            event->ignore();
            return;
        }
    }
    tray_->Hide();
    event->accept();
    emit closed();
}

// Only a setting of 1 sends a minimised window to the tray; with other values it stays in the task
// bar.
void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    if (doc_.data().system_param.task_tray_icon != 1 || tray_->IsShown()) return;
    // Once the window system has settled the new state: hiding or asking inside it fights it.
    QTimer::singleShot(0, this, &CMainFrame::MinimiseToTray);
}

// Centres once only, so a window the user has moved keeps its place when restored from the tray.
void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_on_show_) return;
    centred_on_show_ = true;
    Centre();  // now with the window system's frame around the client area
}

// The state is tested again because the window may have been restored, or already hidden by an
// earlier timer, before this one fires. If the tray refuses the icon, the window stays minimised
// and a message says so.
void CMainFrame::MinimiseToTray() {
    if (!isMinimized() || !isVisible() || tray_->IsShown()) return;
    if (tray_->Show()) {
        hide();
        return;
    }
    MessageBoxService(Text(kTrayFailedText), kMbOk, kIdOk);
}

// With a free area of 1920 x 1040 at the origin and a frame of 800 x 600, the centre is (959, 519)
// and the window moves to (559, 219).
void CMainFrame::Centre() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect outer = frameGeometry();
    // A window's position is that of its frame.
    move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

// Keeps at most one page enabled: the current one. With the launcher current but locked, none is.
void CMainFrame::ApplyEnabled() {
    const int current = stack_->currentIndex();
    for (int i = 0; i < stack_->count(); ++i) {
        const bool enabled = i == current && (i != kScreenLauncher || launcher_enabled_);
        stack_->widget(i)->setEnabled(enabled);
    }
    UpdateTrayScreens();
}

void CMainFrame::UpdateTrayScreens() {
    tray_->SetScreensEnabled(view_.launcher().WayInOpen());
}

}  // namespace hxr::transfer
