/*
 * Paints a tab bar by hand and switches the pages that belong to its tabs. Tab n and entry n of
 * the page list belong together, so AddPage extends both. A user's pick arrives through the bar's
 * currentChanged signal, a pick from code through Select, and both end in ShowOnly, which swaps
 * the pages and moves the focus. The selecting_ flag tells the two apart, so that tabPicked is
 * emitted for the user's picks only.
 */
#include "transfer/screens/auto/painted_tabs.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "transfer/screens/elements/colorref.h"

namespace hxr::transfer {

// An unselected tab gets 0xE6E6E6 - 0x262828 = 0xC0BEBE. The plain subtraction works per colour
// channel only while no byte of the shade exceeds that of the face; otherwise a borrow would spill
// into the next channel.
TabLook PaintedTabLook(bool selected, bool focused, bool enabled, const QPalette& palette) {
    TabLook look;
    look.fill = FromColorRef(selected ? kTabFace : kTabFace - kTabShade);
    look.text = enabled ? palette.color(QPalette::Active, QPalette::WindowText)
                        : palette.color(QPalette::Disabled, QPalette::WindowText);
    look.focus_rect = focused;
    look.sunken = focused && selected;
    return look;
}

PaintedTabBar::PaintedTabBar(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    // Lets the bar take the focus by click as well as by the Tab key, which the focus rectangle
    // and the sunken edge depend on.
    setFocusPolicy(Qt::StrongFocus);
}

TabLook PaintedTabBar::Look(int index) const {
    const bool selected = index == currentIndex();
    // The keyboard works on the selected tab, so that is the one that holds the focus.
    return PaintedTabLook(selected, selected && hasFocus(), isEnabled() && isTabEnabled(index),
                          palette());
}

// Replaces the base class's painting completely, so only what is drawn here appears: fill, edges,
// text and focus marks, but no tab icons.
void PaintedTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        const TabLook look = Look(i);
        QRect r = tabRect(i);
        // The selected tab stands two pixels taller, joined to the display area.
        if (i != currentIndex()) r.adjust(0, 2, 0, 0);
        painter.fillRect(r, look.fill);
        // Left, top and right edge only; the open bottom lets a tab run into the display area.
        painter.setPen(FromColorRef(0xA0A0A0));
        painter.drawLine(r.bottomLeft(), r.topLeft());
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        if (look.sunken) {
            // A sunken edge: dark at the top and left, light at the bottom and right.
            const QRect in = r.adjusted(1, 1, -1, -1);
            painter.setPen(FromColorRef(0x808080));
            painter.drawLine(in.topLeft(), in.topRight());
            painter.drawLine(in.topLeft(), in.bottomLeft());
            painter.setPen(FromColorRef(0xFFFFFF));
            painter.drawLine(in.topRight(), in.bottomRight());
            painter.drawLine(in.bottomLeft(), in.bottomRight());
        }
        painter.setPen(look.text);
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, tabText(i));
        if (look.focus_rect) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = r.adjusted(3, 3, -3, -3);
            option.backgroundColor = look.fill;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

PaintedTabControl::PaintedTabControl(QWidget* parent)
    : QWidget(parent), bar_(new PaintedTabBar(this)) {
    // Runs for changes made by code too, hence the test of selecting_ before the signal.
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        ShowOnly(index);
        if (!selecting_) emit tabPicked(index);
    });
}

// A control of 400 x 300 gives a display area of 396 x 273 at (2, 25).
QRect PaintedTabControl::DisplayRect() const {
    return rect().adjusted(kSideInset, kTopInset, -kSideInset, -kSideInset);
}

void PaintedTabControl::AddPage(const QString& label, QWidget* page) {
    page->setParent(this);
    page->setGeometry(DisplayRect());
    page->setEnabled(false);
    page->hide();
    // Stored before the tab is added, because the first addTab makes that tab current and emits
    // currentChanged at once, and ShowOnly must then find the page.
    pages_.push_back(page);
    selecting_ = true;
    bar_->addTab(label);
    selecting_ = false;
    ShowOnly(bar_->currentIndex());
}

// Returns null outside the list, which covers the bar's current index of -1 when it has no tabs.
QWidget* PaintedTabControl::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(index)];
}

void PaintedTabControl::Select(int index) {
    if (Page(index) == nullptr) return;
    selecting_ = true;
    bar_->setCurrentIndex(index);
    selecting_ = false;
    // Needed although the signal also leads there: setCurrentIndex emits nothing when the tab is
    // already current, and the page should still be shown and focused.
    ShowOnly(index);
}

// Hides the other pages before showing the chosen one, so two never overlap. An index without a
// page leaves all hidden.
void PaintedTabControl::ShowOnly(int index) {
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
        QWidget* page = pages_[static_cast<size_t>(i)];
        if (i == index) continue;
        page->hide();
        page->setEnabled(false);
    }
    if (QWidget* page = Page(index)) {
        page->setEnabled(true);
        page->show();
        FocusFirstControl(page);
    }
    update();
}

// The focus chain is a ring through the whole window, so the walk stops on leaving the page or
// returning to it. Disabled controls are passed over, which is why ShowOnly enables the page
// first. With no match the page itself is focused.
void PaintedTabControl::FocusFirstControl(QWidget* page) {
    // As a dialog page takes the focus: its first control that the Tab key reaches.
    for (QWidget* w = page->nextInFocusChain(); w != page && page->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    page->setFocus(Qt::TabFocusReason);
}

void PaintedTabControl::resizeEvent(QResizeEvent*) {
    bar_->setGeometry(kSideInset, 0, width() - 2 * kSideInset, kTopInset - 1);
    // Hidden pages are resized too, so they already fit when their tab is selected.
    for (QWidget* page : pages_) page->setGeometry(DisplayRect());
}

void PaintedTabControl::paintEvent(QPaintEvent*) {
    // The display area's frame on the face colour.
    QPainter painter(this);
    // drawRect with a one-pixel pen reaches one pixel beyond the rectangle's width and height, so
    // right and bottom are pulled in by one to stay visible.
    const QRect frame = rect().adjusted(0, kTopInset - 2, -1, -1);
    painter.fillRect(frame, FromColorRef(kTabFace));
    painter.setPen(FromColorRef(0xA0A0A0));
    painter.drawRect(frame);
}

}  // namespace hxr::transfer
