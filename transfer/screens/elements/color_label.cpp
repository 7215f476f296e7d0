/*
 * Draws a text label with its own colours, font and frame in place of QLabel's painting. Setters
 * store their value and trigger a repaint, and the paint handler draws frame, background and text
 * in that order. Font changes go through the widget's own font, so each font setter keeps what the
 * others set.
 */
#include "transfer/screens/elements/color_label.h"

#include <QApplication>
#include <QPainter>

#include "transfer/screens/elements/colorref.h"

namespace hxr::transfer {
namespace {

// Red goes in the low byte, the reverse of the usual RGB order: red 0x12, green 0x34, blue 0x56
// gives 0x563412.
std::uint32_t ToColorRef(const QColor& c) {
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) |
           (std::uint32_t(c.blue()) << 16);
}

}  // namespace

// The palette's colours are copied once here, so a later palette change does not alter the label.
ColorLabel::ColorLabel(QWidget* parent)
    : QLabel(parent),
      text_(ToColorRef(QApplication::palette().color(QPalette::WindowText))),
      background_(ToColorRef(QApplication::palette().color(QPalette::Button))) {
    setFont(QApplication::font());
}

void ColorLabel::SetFaceName(const QString& face) {
    QFont f = font();
    f.setFamily(face.left(kMaxFaceName));
    setFont(f);
}

void ColorLabel::SetPointSize(int points) {
    // Qt needs a point size above zero; other values leave the font as it is.
    if (points <= 0) return;
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

void ColorLabel::SetBold(bool bold) {
    QFont f = font();
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(f);
}

void ColorLabel::SetTextColor(std::uint32_t colorref) {
    text_ = colorref;
    update();
}

void ColorLabel::SetBackgroundColor(std::uint32_t colorref) {
    background_ = colorref;
    update();
}

void ColorLabel::SetFrame(int frame) {
    frame_ = frame;
    update();
}

void ColorLabel::SetDrawFlags(unsigned flags) {
    flags_ = flags;
    update();
}

// Centre wins over right, and single line wins over word break. 0x25 gives text centred both ways
// on one line, while 0x05 lacks the single-line flag and so is placed at the top.
int ColorLabel::QtTextFlags(unsigned flags) {
    int qt = 0;
    if (flags & kCenter) {
        qt |= Qt::AlignHCenter;
    } else if (flags & kRight) {
        qt |= Qt::AlignRight;
    } else {
        qt |= Qt::AlignLeft;
    }
    // Vertical placement applies to single lines only.
    if ((flags & kSingleLine) && (flags & kVCenter)) {
        qt |= Qt::AlignVCenter;
    } else if ((flags & kSingleLine) && (flags & kBottom)) {
        qt |= Qt::AlignBottom;
    } else {
        qt |= Qt::AlignTop;
    }
    if (flags & kSingleLine) {
        qt |= Qt::TextSingleLine;
    } else if (flags & kWordBreak) {
        qt |= Qt::TextWordWrap;
    }
    return qt;
}

void ColorLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = rect();
    if (frame_ == kBottomLine || frame_ == kRectangle) {
        painter.setPen(FromColorRef(kBlack));
        if (frame_ == kBottomLine) {
            painter.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
        } else {
            // A one-pixel outline extends one pixel past the rectangle's width and height, so it
            // is drawn smaller to keep the right and bottom edges visible.
            painter.drawRect(area.adjusted(0, 0, -1, -1));
        }
        // Keeps the fill below from painting over the frame. The inset applies to all four sides,
        // even when just the bottom line is drawn.
        area.adjust(1, 1, -1, -1);
    }
    painter.fillRect(area, FromColorRef(background_));
    painter.setPen(FromColorRef(text_));
    painter.setFont(font());
    painter.drawText(rect().translated(2, 2), QtTextFlags(flags_), text());
}

}  // namespace hxr::transfer
