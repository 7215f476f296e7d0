/*
 * Fills the whole widget with one stored colour, which starts as the standard screen background;
 * setting another schedules a repaint.
 */
#include "transfer/screens/elements/coloring_screen.h"

#include <QPainter>

#include "transfer/screens/elements/colorref.h"

namespace hxr::transfer {

ColoringScreen::ColoringScreen(QWidget* parent) : QWidget(parent), colorref_(kScreenBackground) {}

void ColoringScreen::SetBackgroundColor(std::uint32_t colorref) {
    colorref_ = colorref;
    update();
}

void ColoringScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Covers the full area, so nothing of the previous colour remains.
    painter.fillRect(rect(), FromColorRef(colorref_));
}

}  // namespace hxr::transfer
