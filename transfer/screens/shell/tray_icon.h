// The main window's icon in the desktop's notification area. The desktop's own icon and a
// stand-in (tests, screenshots) share this interface, so the shell's tray rules run without a
// notification area.
#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

namespace hxr::transfer {

class ITrayIcon : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    // Adds the icon; false when the desktop offers no notification area (nothing is shown).
    virtual bool Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& tip) = 0;
    // The menu of the right button (not owned; outlives the icon).
    virtual void SetMenu(QMenu* menu) = 0;

  signals:
    void doubleClicked();
};

// The desktop's notification area.
class QtTrayIcon final : public ITrayIcon {
    Q_OBJECT

  public:
    explicit QtTrayIcon(QObject* parent = nullptr);

    bool Show() override;
    void Hide() override;
    bool IsShown() const override;
    void SetIcon(const QIcon& icon) override;
    void SetToolTip(const QString& tip) override;
    void SetMenu(QMenu* menu) override;

  private:
    QSystemTrayIcon icon_;
};

// A notification area that exists or not as told, and is clicked by hand.
class StandInTrayIcon final : public ITrayIcon {
    Q_OBJECT

  public:
    explicit StandInTrayIcon(bool available, QObject* parent = nullptr)
        : ITrayIcon(parent), available_(available) {}

    bool Show() override;
    void Hide() override { shown_ = false; }
    bool IsShown() const override { return shown_; }
    void SetIcon(const QIcon& icon) override { icon_ = icon; }
    void SetToolTip(const QString& tip) override { tip_ = tip; }
    void SetMenu(QMenu* menu) override { menu_ = menu; }

    void SetAvailable(bool on) { available_ = on; }
    const QIcon& icon() const { return icon_; }
    const QString& tip() const { return tip_; }
    QMenu* menu() const { return menu_; }
    int ShowCount() const { return show_count_; }

    // The user's hand: a left double click, and the right button (the menu pops up at `at`).
    void DoubleClick() { emit doubleClicked(); }
    void OpenMenu(QPoint at);

  private:
    bool available_;
    bool shown_ = false;
    int show_count_ = 0;
    QIcon icon_;
    QString tip_;
    QPointer<QMenu> menu_;
};

}  // namespace hxr::transfer
