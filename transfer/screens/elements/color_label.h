// A label with its own font, text and background colours (COLORREF) and an optional frame: a
// line along the bottom or a rectangle. The text is drawn 2 pixels right and down of the frame.
#pragma once

#include <QLabel>
#include <cstdint>

namespace hxr::transfer {

class ColorLabel : public QLabel {
    Q_OBJECT

  public:
    enum Frame : int { kNoFrame = 0, kBottomLine = 1, kRectangle = 2 };
    // Text drawing flags, by their values on the system the texts were written for.
    enum DrawFlags : unsigned {
        kLeft = 0x00,
        kCenter = 0x01,
        kRight = 0x02,
        kVCenter = 0x04,
        kBottom = 0x08,
        kWordBreak = 0x10,
        kSingleLine = 0x20,
    };
    static constexpr int kMaxFaceName = 32;

    explicit ColorLabel(QWidget* parent = nullptr);

    // The face name is cut to 32 characters.
    void SetFaceName(const QString& face);
    void SetPointSize(int points);
    void SetBold(bool bold);
    void SetTextColor(std::uint32_t colorref);
    void SetBackgroundColor(std::uint32_t colorref);
    void SetFrame(int frame);
    void SetDrawFlags(unsigned flags);

    std::uint32_t TextColor() const { return text_; }
    std::uint32_t BackgroundColor() const { return background_; }
    int FrameKind() const { return frame_; }

    // The drawing flags as Qt alignment and text flags.
    static int QtTextFlags(unsigned flags);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::uint32_t text_;
    std::uint32_t background_;
    int frame_ = kNoFrame;
    unsigned flags_ = kLeft;
};

}  // namespace hxr::transfer
