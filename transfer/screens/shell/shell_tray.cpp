/*
 * Builds the tray menu, hangs it on the icon and turns clicks into signals, leaving the main
 * window to act on them. The window in turn sets which items are enabled and when the icon shows.
 * The menu's opening and closing also raise and lower the document's pop-up counter, so the two
 * must stay paired.
 */
#include "transfer/screens/shell/shell_tray.h"

#include <QMenu>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/transfer_doc.h"

namespace hxr::transfer {
namespace {

// The text's key joins menu and command: the restore item is looked up as M190.32782.
QString MenuText(int command) {
    return TextId(QStringLiteral("M%1.%2").arg(kTrayMenuId).arg(command).toUtf8().constData());
}

}  // namespace

ShellTray::ShellTray(CHxrTransferDoc& doc, std::unique_ptr<ITrayIcon> icon, QObject* parent)
    : QObject(parent), doc_(doc), icon_(std::move(icon)), menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName(QString::number(kTrayMenuId));
    restore_ = menu_->addAction(MenuText(kCmdRestore));
    restore_->setObjectName(QString::number(kCmdRestore));
    menu_->addSeparator();
    // The same entries and texts as the launcher's menu.
    for (const WayInEntry& entry : kWayInEntries) {
        QAction* action = menu_->addAction(Text(entry.text));
        action->setObjectName(QString::number(entry.command));
        const int screen = entry.screen;
        connect(action, &QAction::triggered, this, [this, action, screen] {
            if (action->isEnabled()) emit screenRequested(screen);
        });
        screens_.push_back(action);
    }
    menu_->addSeparator();
    exit_ = menu_->addAction(MenuText(kCmdExit));
    exit_->setObjectName(QString::number(kCmdExit));
    connect(restore_, &QAction::triggered, this, &ShellTray::restoreRequested);
    connect(exit_, &QAction::triggered, this, [this] {
        if (exit_->isEnabled()) emit exitRequested();
    });
    // The counter goes up before the signal, so whoever updates the items already sees the menu
    // counted as open.
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] {
        doc_.RaisePopup();
        emit menuAboutToShow();
    });
    connect(menu_.get(), &QMenu::aboutToHide, this, [this] { doc_.LowerPopup(); });

    icon_->SetIcon(ArtIcon(kTrayIconArt));
    icon_->SetToolTip(Text(kTrayTipText));
    icon_->SetMenu(menu_.get());
    connect(icon_.get(), &ITrayIcon::doubleClicked, this, &ShellTray::restoreRequested);
}

// The icon does not own the menu, and menu_ is destroyed before icon_, so the icon must let go of
// it first.
ShellTray::~ShellTray() {
    icon_->Hide();
    icon_->SetMenu(nullptr);
}

bool ShellTray::Show() {
    return icon_->Show();
}

void ShellTray::Hide() {
    icon_->Hide();
}

bool ShellTray::IsShown() const {
    return icon_->IsShown();
}

void ShellTray::SetExitEnabled(bool on) {
    exit_->setEnabled(on);
}

void ShellTray::SetScreensEnabled(bool on) {
    for (QAction* action : screens_) action->setEnabled(on);
}

// Items are found by the command number stored as their object name; a screen whose command
// matches no item gives nullptr.
QAction* ShellTray::screen_action(int screen) const {
    const QString name = QString::number(WayInCommandOfScreen(screen));
    for (QAction* action : screens_) {
        if (action->objectName() == name) return action;
    }
    return nullptr;
}

}  // namespace hxr::transfer
