// A push button drawn from a picture strip: 3 frames side by side (normal, pressed, disabled)
// or 4 with hover (the fourth while the mouse is over it). The caption comes from the catalogue
// and is painted over the text-free face, so each language shows its own words. A second mode
// shows two separate pictures (normal, pressed) and draws nothing while disabled.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QRectF>
#include <cstdint>

namespace hxr::transfer {

enum ImageFrame : int { kFrameNormal = 0, kFramePressed = 1, kFrameDisabled = 2, kFrameHover = 3 };

// Which frame a strip button shows.
int PickImageFrame(bool enabled, bool pressed, bool mouse_inside, bool hover);

class ImageButton : public QAbstractButton {
    Q_OBJECT

  public:
    explicit ImageButton(QWidget* parent = nullptr);

    // Picture strip `number`; the colour argument of callers is accepted and has no effect.
    bool SetBitmap(int number, bool hover, std::uint32_t unused_colorref = 0);
    // A ready strip, copied frame by frame at its own size.
    void SetStrip(const QPixmap& strip, bool hover);
    // Two separate pictures.
    bool SetBitmaps(int normal, int pressed);

    // The caption painted on the face, also the accessible name.
    void SetCaption(const QString& caption);

    int FrameCount() const { return frames_; }
    // The strip's frame size (strip width / frame count, strip height).
    QSize FrameSize() const { return frame_size_; }
    int CurrentFrame() const;
    bool MouseInside() const { return inside_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Render();
    void PaintCaption(QPainter& painter, bool pressed);
    void PaintFocus(QPainter& painter);

    int art_ = 0;  // picture number while drawn from the artwork (re-drawn at the button's size)
    int art_pressed_ = 0;
    bool two_pictures_ = false;
    bool hover_ = false;
    bool inside_ = false;
    int frames_ = 3;
    QSize frame_size_;
    QPixmap strip_;    // as drawn: one frame per button size when drawn from the artwork
    QPixmap pressed_;  // second picture of the two-picture mode
    QRectF caption_area_{0, 0, 1, 1};
};

}  // namespace hxr::transfer
