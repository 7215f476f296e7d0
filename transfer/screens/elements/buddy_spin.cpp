/*
 * Provides a pair of arrow buttons that turn clicks and arrow keys into step signals for a
 * separate line edit. It never reads or changes the edit's text; whoever receives the signal does
 * the arithmetic and the limits. Keys reach it through an event filter on the edit.
 */
#include "transfer/screens/elements/buddy_spin.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace hxr::transfer {
namespace {

constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 80;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding an arrow repeats clicked, and so the step: first after 400 ms, then every 80 ms.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
    // Clicking an arrow leaves the keyboard focus where it was, so typing can go on in the edit.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

BuddySpin::BuddySpin(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      up_(MakeArrow(this, Qt::UpArrow)),
      down_(MakeArrow(this, Qt::DownArrow)) {
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    if (buddy_ != nullptr) buddy_->installEventFilter(this);
}

bool BuddySpin::eventFilter(QObject* watched, QEvent* event) {
    // Disabling this widget stops the keys as well as the buttons; the edit then handles them
    // itself.
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit stepped(key == Qt::Key_Up ? 1 : -1);
            // The key is used up here, so the edit does not act on it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BuddySpin::resizeEvent(QResizeEvent*) {
    // The lower button takes the odd pixel: a height of 21 gives 10 and 11, with no gap.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace hxr::transfer
