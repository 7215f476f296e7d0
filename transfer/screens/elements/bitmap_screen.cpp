/*
 * Paints a widget's background from an optional fill colour and an optional picture. The setters
 * store the value and schedule a repaint, and the paint handler combines the two.
 */
#include "transfer/screens/elements/bitmap_screen.h"

#include <QPainter>

#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/colorref.h"

namespace hxr::transfer {

BitmapScreen::BitmapScreen(QWidget* parent) : QWidget(parent) {
    // Qt must keep clearing the background, as without a fill colour the picture may not cover the
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool BitmapScreen::SetBackgroundBitmap(int number) {
    // A failed load yields a null pixmap, which also removes the previous picture.
    SetBackgroundPixmap(ArtPixmap(number));
    return !pixmap_.isNull();
}

void BitmapScreen::SetBackgroundPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    update();
}

void BitmapScreen::SetFillColor(std::uint32_t colorref) {
    fill_ = colorref;
    update();
}

void BitmapScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (fill_) painter.fillRect(rect(), FromColorRef(*fill_));
    if (!pixmap_.isNull()) painter.drawPixmap(0, 0, pixmap_);
}

}  // namespace hxr::transfer
