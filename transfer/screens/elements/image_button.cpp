#include "transfer/screens/elements/image_button.h"

#include <QEnterEvent>
#include <QPainter>

#include "transfer/screens/elements/artwork.h"

namespace hxr::transfer {

int PickImageFrame(bool enabled, bool pressed, bool mouse_inside, bool hover) {
    if (!enabled) return kFrameDisabled;
    if (pressed) return kFramePressed;
    if (mouse_inside && hover) return kFrameHover;
    return kFrameNormal;
}

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent) {
    setMouseTracking(true);
}

bool ImageButton::SetBitmap(int number, bool hover, std::uint32_t) {
    const QSize size = ArtSize(number);
    two_pictures_ = false;
    hover_ = hover;
    frames_ = hover ? 4 : 3;
    art_ = size.isEmpty() ? 0 : number;
    frame_size_ = size.isEmpty() ? QSize() : QSize(size.width() / frames_, size.height());
    caption_area_ = ArtCaptionArea(number);
    Render();
    return art_ != 0;
}

void ImageButton::SetStrip(const QPixmap& strip, bool hover) {
    art_ = 0;
    two_pictures_ = false;
    hover_ = hover;
    frames_ = hover ? 4 : 3;
    strip_ = strip;
    frame_size_ = QSize(strip.width() / frames_, strip.height());
    caption_area_ = QRectF(0, 0, 1, 1);
    update();
}

bool ImageButton::SetBitmaps(int normal, int pressed) {
    art_ = normal;
    art_pressed_ = pressed;
    two_pictures_ = true;
    hover_ = false;
    frames_ = 1;
    frame_size_ = ArtSize(normal);
    caption_area_ = ArtCaptionArea(normal);
    Render();
    return !strip_.isNull() && !pressed_.isNull();
}

void ImageButton::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(caption);
    update();
}

int ImageButton::CurrentFrame() const {
    return PickImageFrame(isEnabled(), isDown(), inside_, hover_);
}

QSize ImageButton::sizeHint() const {
    return frame_size_.isValid() ? frame_size_ : QSize(85, 27);
}

void ImageButton::Render() {
    if (art_ == 0) {
        update();
        return;
    }
    // Pictures are drawn so that one frame covers the button, at whatever size a screen gives it.
    const QSize frame = size().isEmpty() || !testAttribute(Qt::WA_Resized) ? frame_size_ : size();
    strip_ = ArtPixmap(art_, QSize(frame.width() * frames_, frame.height()));
    pressed_ = two_pictures_ ? ArtPixmap(art_pressed_, frame) : QPixmap();
    update();
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (two_pictures_) {
        if (!isEnabled()) return;
        painter.drawPixmap(0, 0, isDown() ? pressed_ : strip_);
        PaintCaption(painter, isDown());
        PaintFocus(painter);
        return;
    }
    if (!strip_.isNull()) {
        const int w = strip_.width() / frames_;
        const int frame = std::min(CurrentFrame(), frames_ - 1);
        painter.drawPixmap(QPoint(0, 0), strip_, QRect(frame * w, 0, w, strip_.height()));
    }
    PaintCaption(painter, isDown());
    PaintFocus(painter);
}

void ImageButton::PaintCaption(QPainter& painter, bool pressed) {
    if (text().isEmpty()) return;
    const QRectF area(caption_area_.x() * width(), caption_area_.y() * height(),
                      caption_area_.width() * width(), caption_area_.height() * height());
    painter.setFont(font());
    painter.setPen(isEnabled() ? QColor(0x1d, 0x35, 0x50) : QColor(0x9a, 0xa3, 0xad));
    const QPointF shift = pressed ? QPointF(1, 1) : QPointF(0, 0);
    painter.drawText(area.translated(shift), Qt::AlignCenter | Qt::TextWordWrap, text());
}

void ImageButton::PaintFocus(QPainter& painter) {
    if (!hasFocus() || !isEnabled()) return;
    QPen pen(QColor(0x2e, 0x6d, 0xa4));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -4.5, -4.5));
}

void ImageButton::enterEvent(QEnterEvent* event) {
    inside_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
    inside_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    if (!inside_ && rect().contains(event->position().toPoint())) {
        inside_ = true;
        update();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    repaint();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractButton::mouseReleaseEvent(event);
    repaint();
}

void ImageButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    Render();
}

}  // namespace hxr::transfer
