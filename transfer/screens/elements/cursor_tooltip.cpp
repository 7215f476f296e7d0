/*
 * Shows a tip for registered controls, driven by their mouse events through an event filter and by
 * three one-shot timers. Entering or moving over a control starts the initial delay, after which
 * the text is fetched and shown; showing starts the timer that hides it again. Leaving a control
 * or the tip starts a short grace period, so the mouse can cross between them. A click on the tip
 * is passed on to whatever lies below it.
 */
#include "transfer/screens/elements/cursor_tooltip.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>

namespace hxr::transfer {

CursorToolTip::CursorToolTip(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // The tip must not take activation from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    setMouseTracking(true);
    for (QTimer* t : {&initial_, &auto_pop_, &reshow_}) t->setSingleShot(true);
    initial_.setInterval(500);
    auto_pop_.setObjectName(QString::number(kAutoPopTimerId));
    auto_pop_.setInterval(kDefaultAutoPopMs);
    reshow_.setObjectName(QString::number(kReshowTimerId));
    connect(&auto_pop_, &QTimer::timeout, this, &CursorToolTip::Pop);
    // Despite its name, this timer hides the tip: it runs out when the mouse has left and not come
    // back in time.
    connect(&reshow_, &QTimer::timeout, this, &CursorToolTip::Pop);
    connect(&initial_, &QTimer::timeout, this, [this] {
        // The control is looked up again at this point, as the current one may have no tool.
        if (const Tool* tool = ToolFor(current_)) ShowFor(*tool);
    });
}

// The text is a function called at each showing, so the tip can follow changing content. Mouse
// tracking is needed to get moves with no button pressed.
void CursorToolTip::AddTool(QWidget* control, TextSource text) {
    tools_.push_back({control, std::move(text)});
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void CursorToolTip::SetShowPosition(QPoint global) {
    // Stays in force for later showings; until it is set, the tip appears near the cursor.
    show_at_ = global;
}

void CursorToolTip::SetDelay(Delay which, int ms) {
    switch (which) {
        case kAutoPop:
            auto_pop_.setInterval(ms);
            break;
        case kReshow:
            // Kept apart from the timer, which receives it at each start. A new value therefore
            // does not affect a grace period already running.
            reshow_ms_ = ms;
            break;
        case kInitial:
            initial_.setInterval(ms);
            break;
    }
}

int CursorToolTip::DelayMs(Delay which) const {
    switch (which) {
        case kAutoPop:
            return auto_pop_.interval();
        case kReshow:
            return reshow_ms_;
        case kInitial:
        default:
            return initial_.interval();
    }
}

// Stops all three timers, so a pending delay cannot bring the tip back after it was dismissed.
void CursorToolTip::Pop() {
    initial_.stop();
    auto_pop_.stop();
    reshow_.stop();
    hide();
}

// Shows the tip at once, without the initial delay. If no registered control is current, the first
// one registered becomes current.
void CursorToolTip::Update() {
    if (const Tool* tool = ToolFor(current_)) {
        ShowFor(*tool);
    } else if (!tools_.empty() && tools_.front().control) {
        current_ = tools_.front().control;
        ShowFor(tools_.front());
    }
}

bool CursorToolTip::TimerActive(int id) const {
    const QTimer* t = TimerById(id);
    return t && t->isActive();
}

int CursorToolTip::TimerInterval(int id) const {
    const QTimer* t = TimerById(id);
    return t ? t->interval() : -1;
}

// The initial timer has no id here, so asking for it gives null, which the callers turn into false
// or -1.
const QTimer* CursorToolTip::TimerById(int id) const {
    if (id == kAutoPopTimerId) return &auto_pop_;
    if (id == kReshowTimerId) return &reshow_;
    return nullptr;
}

const CursorToolTip::Tool* CursorToolTip::ToolFor(QObject* control) const {
    if (!control) return nullptr;
    for (const Tool& tool : tools_) {
        if (tool.control == control) return &tool;
    }
    return nullptr;
}

void CursorToolTip::ShowFor(const Tool& tool) {
    const QString text = tool.text ? tool.text() : QString();
    // An empty text means there is nothing to tell, so a tip still showing from before is taken
    // down.
    if (text.isEmpty()) {
        Pop();
        return;
    }
    setText(text);
    // The size must follow the new text before the tip is placed and shown.
    adjustSize();
    move(show_at_.value_or(QCursor::pos() + QPoint(0, 20)));
    show();
    raise();
    // A hide still pending from an earlier leave would otherwise close the tip just shown; the
    // auto-pop time starts afresh.
    reshow_.stop();
    auto_pop_.start();
}

bool CursorToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (ToolFor(watched)) {
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::MouseMove:
                // Moves over a control whose tip is already visible change nothing, so they do not
                // extend its time.
                if (!isVisible() || current_ != watched) {
                    current_ = qobject_cast<QWidget*>(watched);
                    // A running delay is not restarted by further moves, so with 500 ms the tip
                    // appears that long after the first one, even if the mouse keeps moving.
                    if (!initial_.isActive()) initial_.start();
                }
                break;
            case QEvent::Leave:
                initial_.stop();
                // The mouse may be on its way onto the tip: give it the reshow delay.
                if (isVisible()) reshow_.start(reshow_ms_);
                break;
            case QEvent::MouseButtonPress:
            case QEvent::Wheel:
                Pop();
                break;
            default:
                break;
        }
    }
    // Events are watched and not consumed, so the control still gets its own clicks and moves.
    return QLabel::eventFilter(watched, event);
}

void CursorToolTip::enterEvent(QEnterEvent* event) {
    // The mouse has reached the tip in time, so the pending hide is dropped.
    reshow_.stop();
    QLabel::enterEvent(event);
}

void CursorToolTip::leaveEvent(QEvent* event) {
    if (isVisible()) reshow_.start(reshow_ms_);
    QLabel::leaveEvent(event);
}

void CursorToolTip::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    const QPointF global = event->globalPosition();
    // The tip has to be hidden before the lookup, or widgetAt would find the tip itself. The
    // position was taken from the event beforehand.
    Pop();
    // The click belongs to the control under the tip.
    QWidget* below = QApplication::widgetAt(global.toPoint());
    if (!below || below == this) return;
    // The receiving widget expects coordinates relative to itself, not to the tip.
    const QPointF local = below->mapFromGlobal(global);
    // Press and release are sent as a pair to make a full click. The button counts as held during
    // the press and no longer during the release, as Qt reports real clicks.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, event->modifiers());
    QApplication::sendEvent(below, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        event->modifiers());
    QApplication::sendEvent(below, &release);
}

}  // namespace hxr::transfer
