// The automatic screen's tab control (1004): tabs painted on the screen's grey, the selected one
// in the face colour and the others darker, and the pages inside its display area. Exactly one
// page is shown and enabled; selecting a tab shows its page and gives it the focus.
#pragma once

#include <QColor>
#include <QRect>
#include <QTabBar>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace hxr::transfer {

// How one tab is painted.
struct TabLook {
    QColor fill;
    QColor text;
    bool focus_rect = false;
    bool sunken = false;
};

// Face 0xE6E6E6; unselected tabs the face less 0x262828.
inline constexpr std::uint32_t kTabFace = 0xE6E6E6;
inline constexpr std::uint32_t kTabShade = 0x262828;

TabLook PaintedTabLook(bool selected, bool focused, bool enabled, const QPalette& palette);

class PaintedTabBar : public QTabBar {
    Q_OBJECT

  public:
    explicit PaintedTabBar(QWidget* parent = nullptr);
    // The look of tab `index` as it is painted now.
    TabLook Look(int index) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class PaintedTabControl : public QWidget {
    Q_OBJECT

  public:
    // The display area lies this far inside the control.
    static constexpr int kSideInset = 2;
    static constexpr int kTopInset = 25;

    explicit PaintedTabControl(QWidget* parent = nullptr);

    // Adds a tab; the page becomes a child of the control, disabled and hidden, laid over the
    // display area.
    void AddPage(const QString& label, QWidget* page);
    // Shows and enables that page alone and focuses it.
    void Select(int index);
    int Current() const { return bar_->currentIndex(); }
    QRect DisplayRect() const;
    PaintedTabBar& bar() { return *bar_; }
    QWidget* Page(int index) const;

  signals:
    // The user picked another tab.
    void tabPicked(int index);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void ShowOnly(int index);
    static void FocusFirstControl(QWidget* page);

    PaintedTabBar* bar_;
    std::vector<QWidget*> pages_;
    bool selecting_ = false;
};

}  // namespace hxr::transfer
