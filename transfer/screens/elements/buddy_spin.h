// The arrows of a number edit: two small buttons that only step, leaving the edit's text to its
// model (typing is not clamped; the arrows are). Up and Down in the edit step as well.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace hxr::transfer {

class BuddySpin : public QWidget {
    Q_OBJECT

  public:
    // Steps for `buddy` (not owned; it gets the arrow keys too).
    BuddySpin(QLineEdit* buddy, QWidget* parent);

    QToolButton& up() { return *up_; }
    QToolButton& down() { return *down_; }

  signals:
    // +1 for the upper arrow, -1 for the lower one.
    void stepped(int delta);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace hxr::transfer
