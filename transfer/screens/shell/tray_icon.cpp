#include "transfer/screens/shell/tray_icon.h"

#include <QMenu>

namespace hxr::transfer {

QtTrayIcon::QtTrayIcon(QObject* parent) : ITrayIcon(parent) {
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick) emit doubleClicked();
    });
}

// Without a notification area the Qt icon is left untouched.
bool QtTrayIcon::Show() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    icon_.show();
    return icon_.isVisible();
}

void QtTrayIcon::Hide() {
    icon_.hide();
}

bool QtTrayIcon::IsShown() const {
    return icon_.isVisible();
}

void QtTrayIcon::SetIcon(const QIcon& icon) {
    icon_.setIcon(icon);
}

void QtTrayIcon::SetToolTip(const QString& tip) {
    icon_.setToolTip(tip);
}

void QtTrayIcon::SetMenu(QMenu* menu) {
    icon_.setContextMenu(menu);
}

// Failed attempts count too, so the counter tells how often showing was tried.
bool StandInTrayIcon::Show() {
    ++show_count_;
    shown_ = available_;
    return shown_;
}

// For a menu 200 wide opened at (1900, 1000), the left edge lands at 1700.
void StandInTrayIcon::OpenMenu(QPoint at) {
    if (!menu_) return;
    // Right-aligned at the cursor, as the desktop's menu would open.
    const QSize size = menu_->sizeHint();
    menu_->popup(at - QPoint(size.width(), 0));
}

}  // namespace hxr::transfer
