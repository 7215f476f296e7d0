// A tooltip that shows at a position its owner chooses, pops after its auto-pop delay (timer
// 200) or a while after the mouse left it (timer 210), and passes clicks to what lies below it.
// Its text is asked from the owner each time it is about to show; no text, no tip.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

namespace hxr::transfer {

class CursorToolTip : public QLabel {
    Q_OBJECT

  public:
    enum Delay { kAutoPop, kReshow, kInitial };
    static constexpr int kAutoPopTimerId = 200;
    static constexpr int kReshowTimerId = 210;
    static constexpr int kDefaultAutoPopMs = 10000;

    using TextSource = std::function<QString()>;

    explicit CursorToolTip(QWidget* owner = nullptr);

    // Resting the mouse on `control` asks `text` and shows the tip.
    void AddTool(QWidget* control, TextSource text);
    // Where the tip's top-left corner goes (screen coordinates); unset: below the cursor.
    void SetShowPosition(QPoint global);
    void SetDelay(Delay which, int ms);
    int DelayMs(Delay which) const;

    // Hides the tip and stops both timers.
    void Pop();
    // Asks the current tool's text again and shows (or moves) the tip; pops it when empty.
    void Update();

    bool IsShown() const { return isVisible(); }
    bool TimerActive(int id) const;
    int TimerInterval(int id) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    struct Tool {
        QPointer<QWidget> control;
        TextSource text;
    };
    const Tool* ToolFor(QObject* control) const;
    void ShowFor(const Tool& tool);
    const QTimer* TimerById(int id) const;

    std::vector<Tool> tools_;
    QPointer<QWidget> current_;
    std::optional<QPoint> show_at_;
    int reshow_ms_ = 100;
    QTimer initial_;
    QTimer auto_pop_;  // 200
    QTimer reshow_;    // 210
};

}  // namespace hxr::transfer
