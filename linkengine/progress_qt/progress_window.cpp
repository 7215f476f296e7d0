/*
 * Builds the dialog at fixed places computed once from its font, then acts as a passive display:
 * the setters write straight to the widgets, and user actions leave through the callbacks in
 * reports_, each of which may be empty. Closing, minimising and restoring are caught by overriding
 * Qt's handlers, the top-most box by its toggled signal. TopMost answers from the window flag, not
 * from the check box, and ApplyTopMostHint is where that flag changes. Being a widget, the window
 * belongs on the GUI thread.
 */
#include "linkengine/progress_qt/progress_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QWindowStateChangeEvent>

#include "linkengine/progress_qt/dialog_texts.h"

namespace hxrqt {

namespace {

// The dialog's size and its controls' places, in dialog units (a quarter of the font's average
// character width across, an eighth of its height down).
constexpr int kWidthDu = 198;
constexpr int kHeightDu = 110;
struct Place {
    int x, y, w, h;
};
constexpr Place kState = {7, 6, 184, 9};
constexpr Place kFileName = {7, 17, 184, 9};
constexpr Place kBytesLabel = {7, 29, 62, 9};
constexpr Place kByteCount = {69, 29, 122, 9};
constexpr Place kBar = {7, 41, 184, 11};
constexpr Place kWarning = {7, 56, 184, 28};
constexpr Place kTopMost = {7, 90, 100, 11};
constexpr Place kPort = {111, 91, 80, 9};

// Turns dialog units into pixels. With an average character width of 7 and a height of 16, the 198
// by 110 dialog becomes 347 (346.5 rounded) by 220 pixels.
class Units {
  public:
    explicit Units(const QFontMetrics& fm)
        : x_(fm.horizontalAdvance(
                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
             52.0),
          y_(fm.height()) {}
    int X(int du) const { return qRound(du * x_ / 4); }
    int Y(int du) const { return qRound(du * y_ / 8); }
    QRect Rect(const Place& p) const { return {X(p.x), Y(p.y), X(p.w), Y(p.h)}; }

  private:
    // Average width over 52 letters, kept fractional: rounded here, its error would be multiplied
    // across the width of the dialog.
    double x_;
    double y_;
};

template <typename W>
W* Control(QWidget* parent, int id, const Units& u, const Place& place) {
    auto* w = new W(parent);
    w->setObjectName(QString::number(id));
    w->setGeometry(u.Rect(place));
    return w;
}

QLabel* Label(QWidget* parent, int id, const Units& u, const Place& place,
              const QString& text = {}) {
    auto* label = Control<QLabel>(parent, id, u, place);
    label->setText(text);
    // A file name that looks like HTML must appear as typed; the label's default format would
    // detect and render it.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

ProgressWindow::ProgressWindow(int dialog_id, int language_offset, const QString& caption,
                               Reports reports)
    : reports_(std::move(reports)) {
    setObjectName(QString::number(dialog_id));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    const DialogTexts& texts = DialogTextsFor(language_offset);
    const Units u(fontMetrics());
    setFixedSize(u.X(kWidthDu), u.Y(kHeightDu));

    state_ = Label(this, kIdState, u, kState);
    file_name_ = Label(this, kIdFileName, u, kFileName);
    Label(this, kIdBytesLabel, u, kBytesLabel, QString::fromUtf8(texts.bytes_label));
    byte_count_ = Label(this, kIdByteCount, u, kByteCount);
    byte_count_->setAlignment(Qt::AlignCenter);
    byte_count_->setAccessibleName(QString::fromUtf8(texts.bytes_label));
    bar_ = Control<QProgressBar>(this, kIdBar, u, kBar);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setAccessibleName(caption);
    warning_ = Label(this, kIdWarning, u, kWarning, QString::fromUtf8(texts.warning));
    warning_->setWordWrap(true);
    warning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    warning_->setAutoFillBackground(false);  // drawn on the dialog's own background
    QPalette red = warning_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    warning_->setPalette(red);
    top_most_ = Control<QCheckBox>(this, kIdTopMost, u, kTopMost);
    top_most_->setText(QString::fromUtf8(texts.top_most));
    port_ = Label(this, kIdPort, u, kPort);
    port_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Runs on a change made in code too, hence the blocker in SetTopMost. The flag is applied
    // first, so TopMost is up to date when the report goes out.
    connect(top_most_, &QCheckBox::toggled, this, [this](bool on) {
        ApplyTopMostHint(on);
        if (reports_.top_most) reports_.top_most(on);
    });
}

void ProgressWindow::SetState(const QString& text) {
    state_->setText(text);
}

void ProgressWindow::SetFileName(const QString& text) {
    file_name_->setText(text);
}

void ProgressWindow::SetByteCount(const QString& text) {
    byte_count_->setText(text);
}

// QProgressBar ignores a value outside its range of 0 to 100, so 120 leaves the bar where it was.
void ProgressWindow::SetBar(int percent) {
    bar_->setValue(percent);
}

void ProgressWindow::SetPortLabel(const QString& text) {
    port_->setText(text);
}

void ProgressWindow::ShowPortLabel(bool shown) {
    port_->setVisible(shown);
}

// The blocked signal keeps a change made by the program from being reported as the user's. It also
// keeps the toggled handler from running, so the hint is applied here directly.
void ProgressWindow::SetTopMost(bool on) {
    const QSignalBlocker quiet(top_most_);
    top_most_->setChecked(on);
    ApplyTopMostHint(on);
}

bool ProgressWindow::TopMost() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void ProgressWindow::ApplyTopMostHint(bool on) {
    if (TopMost() == on) return;
    // Changing the flags hides a shown window.
    const bool was_visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Showing again passes through showEvent and so raises times_shown_.
    if (was_visible) show();
}

void ProgressWindow::Minimize() {
    // The other state bits, such as maximised, are kept so that restoring returns to them.
    setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

void ProgressWindow::BringToFront() {
    raise();
    activateWindow();
}

QString ProgressWindow::Describe() const {
    QString out;
    auto line = [&out](const char* key, const QString& value) {
        out += QLatin1String(key) + u'=' + value + u'\n';
    };
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    line("caption", windowTitle());
    line("state", state_->text());
    line("file", file_name_->text());
    line("bytes", byte_count_->text());
    line("bar", QString::number(bar_->value()));
    line("port", port_->text());
    // isHidden asks about the label's own setting; isVisible would be false whenever the dialog
    // itself is hidden.
    line("port_shown", flag(!port_->isHidden()));
    line("top_most", flag(TopMost()));
    line("visible", flag(isVisible()));
    line("minimized", flag(isMinimized()));
    line("times_shown", QString::number(times_shown_));
    return out;
}

// Qt brings both Escape and the close button here, while setVisible(false) bypasses it, so hiding
// by the program reports no closing.
void ProgressWindow::reject() {
    QDialog::reject();  // hides
    if (reports_.closed) reports_.closed();
}

void ProgressWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // Only a crossing of the minimised bit is reported: minimised to normal gives was true and
        // now false, hence restored; normal to maximised gives neither. Who caused the change
        // makes no difference here.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool was = change->oldState().testFlag(Qt::WindowMinimized);
        const bool now = isMinimized();
        if (now && !was && reports_.minimized) reports_.minimized();
        if (!now && was && reports_.restored) reports_.restored();
    }
    QDialog::changeEvent(event);
}

void ProgressWindow::showEvent(QShowEvent* event) {
    ++times_shown_;
    QDialog::showEvent(event);
}

}  // namespace hxrqt
