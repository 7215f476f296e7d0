/*
 * Checks how colour values are converted and how a ColorLabel paints itself. The painting tests
 * get a shown label from one helper, render it to an image and read single pixels, so they depend
 * on the helper's 120 by 30 size and red text colour. Font settings and drawing flags are checked
 * without painting, through the label's font and a static mapping function.
 */
#include "transfer/screens/elements/color_label.h"

#include <gtest/gtest.h>

#include "transfer/screens/elements/colorref.h"
#include "transfer_screens_elements/element_test_support.h"

namespace hxr::transfer {
namespace {

using test::Painted;
using test::PixelAt;
using test::Rgb;

// 0xFEF0E7 must give red E7, green F0 and blue FE. Rows whose first and last bytes are equal, such
// as 0x90FF90, would pass even with red and blue swapped, so the others guard the order.
TEST(ColorRefTest, BytesAreBlueGreenRedFromTheTop) {
    struct Row {
        std::uint32_t colorref;
        QColor color;
    } rows[] = {{0x0000FF, QColor(255, 0, 0)},        {0x00FF00, QColor(0, 255, 0)},
                {0xFF0000, QColor(0, 0, 255)},        {0x90FF90, QColor(0x90, 0xFF, 0x90)},
                {0xFEF0E7, QColor(0xE7, 0xF0, 0xFE)}, {0xE6E6E6, QColor(0xE6, 0xE6, 0xE6)}};
    for (const Row& r : rows)
        EXPECT_EQ(FromColorRef(r.colorref), r.color) << std::hex << r.colorref;
}

// Returns a shown label without text, so the frame tests see only fill and frame. At 120 by 30 the
// last pixel is (119, 29), which the tests use as the corner.
std::unique_ptr<ColorLabel> Label(int frame, std::uint32_t back) {
    auto label = std::make_unique<ColorLabel>();
    label->SetFrame(frame);
    label->SetBackgroundColor(back);
    label->SetTextColor(0x0000FF);  // red
    label->resize(120, 30);
    label->show();
    return label;
}

TEST(ColorLabelTest, FillsWithItsBackgroundAndDrawsItsFrame) {
    const QRgb black = Rgb(Qt::black);
    const QRgb green = Rgb(FromColorRef(kListeningGreen));
    {
        auto label = Label(ColorLabel::kNoFrame, kListeningGreen);
        const QImage image = Painted(*label);
        EXPECT_EQ(PixelAt(image, 0, 0), green);
        EXPECT_EQ(PixelAt(image, 119, 29), green);
    }
    {
        auto label = Label(ColorLabel::kBottomLine, kListeningGreen);
        const QImage image = Painted(*label);
        // The line is one pixel high: row 29 is black and row 28 is already fill.
        EXPECT_EQ(PixelAt(image, 60, 29), black);
        EXPECT_EQ(PixelAt(image, 60, 28), green);
        EXPECT_NE(PixelAt(image, 0, 10), black);
    }
    {
        auto label = Label(ColorLabel::kRectangle, kListeningGreen);
        const QImage image = Painted(*label);
        for (QPoint p : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 29), QPoint(119, 29),
                         QPoint(60, 0), QPoint(0, 15)}) {
            EXPECT_EQ(PixelAt(image, p.x(), p.y()), black) << p.x() << "," << p.y();
        }
        // One pixel in from two opposite corners the fill must be back, which limits the frame to
        // a thickness of 1.
        EXPECT_EQ(PixelAt(image, 1, 1), green);
        EXPECT_EQ(PixelAt(image, 118, 28), green);
    }
}

TEST(ColorLabelTest, TextIsDrawnInItsColourBelowAndRightOfTheCorner) {
    auto label = Label(ColorLabel::kNoFrame, kWhite);
    label->setText(QStringLiteral("MMMM"));
    const QImage image = Painted(*label);
    bool red_seen = false;
    // Starts beyond the label's 120 by 30 pixels, so the first red pixel found replaces both
    // values.
    int min_x = 1000, min_y = 1000;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Skips the pale edge pixels of smoothed glyphs: half red on white is about (255, 128,
            // 128) and fails the limit of 90.
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90) {
                red_seen = true;
                min_x = std::min(min_x, x);
                min_y = std::min(min_y, y);
            }
        }
    }
    // Must come before the position checks, since without a red pixel both minimums stay at 1000
    // and would pass them.
    ASSERT_TRUE(red_seen);
    EXPECT_GE(min_x, 2);
    EXPECT_GE(min_y, 2);
}

TEST(ColorLabelTest, FontSettings) {
    ColorLabel label;
    // 40 characters go in, and the family must come back cut to kMaxFaceName.
    label.SetFaceName(QString(40, u'F'));
    EXPECT_EQ(label.font().family(), QString(ColorLabel::kMaxFaceName, u'F'));
    label.SetPointSize(16);
    EXPECT_EQ(label.font().pointSize(), 16);
    label.SetBold(true);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    label.SetBold(false);
    EXPECT_EQ(label.font().weight(), QFont::Normal);
}

// Left and top are the defaults: kLeft alone must also yield AlignTop, and the last row gets
// AlignLeft without asking for it.
TEST(ColorLabelTest, DrawingFlagsMapToAlignment) {
    struct Row {
        unsigned flags;
        int qt;
    } rows[] = {
        {ColorLabel::kLeft, Qt::AlignLeft | Qt::AlignTop},
        {ColorLabel::kCenter | ColorLabel::kVCenter | ColorLabel::kSingleLine,
         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine},
        {ColorLabel::kRight | ColorLabel::kBottom | ColorLabel::kSingleLine,
         Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine},
        // Vertical placement needs a single line.
        {ColorLabel::kVCenter | ColorLabel::kWordBreak,
         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap},
    };
    for (const Row& r : rows) EXPECT_EQ(ColorLabel::QtTextFlags(r.flags), r.qt) << r.flags;
}

}  // namespace
}  // namespace hxr::transfer
