// The base of screens that sit on a picture: the background is filled with the fill colour
// (when one is set) and the picture is drawn at the top-left corner at its own size. Labels on
// it keep a transparent background.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace hxr::transfer {

class BitmapScreen : public QWidget {
    Q_OBJECT

  public:
    explicit BitmapScreen(QWidget* parent = nullptr);

    // Loads picture `number`; false (and no picture) when there is none.
    bool SetBackgroundBitmap(int number);
    void SetBackgroundPixmap(const QPixmap& pixmap);
    // The mode screens fill with 0xE6E6E6 before drawing the picture.
    void SetFillColor(std::uint32_t colorref);

    const QPixmap& BackgroundPixmap() const { return pixmap_; }
    QSize BitmapSize() const { return pixmap_.size(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap pixmap_;
    std::optional<std::uint32_t> fill_;
};

}  // namespace hxr::transfer
