/*
 * Checks a button painted from a strip of equally wide frames, one for each state. The choice of
 * frame is tested as a pure function; the painting is tested by giving each frame its own plain
 * colour and reading one pixel of the grabbed widget. Mouse entry and exit are sent as events, so
 * the results don't hang on where the real pointer is. Later tests use the built-in artwork and
 * look at frame sizes, stretching, captions and transparency.
 */
#include "transfer/screens/elements/image_button.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QPainter>
#include <QTest>

#include "transfer/screens/elements/artwork.h"
#include "transfer_screens_elements/element_test_support.h"

namespace hxr::transfer {
namespace {

using test::Painted;
using test::PixelAt;
using test::Rgb;

// In strip order: red is normal, green pressed, blue disabled and yellow hover. There are four
// entries, so ColourStrip can make at most four frames.
const QColor kFrameColors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// A strip whose frames are plain colours, so the painted frame can be told by a pixel.
QPixmap ColourStrip(int frames, QSize frame) {
    QPixmap strip(frame.width() * frames, frame.height());
    QPainter p(&strip);
    for (int i = 0; i < frames; ++i) {
        // Frame i starts at i times the frame width: with 30 pixel frames, frame 2 begins at x =
        // 60.
        p.fillRect(QRect(QPoint(i * frame.width(), 0), frame), kFrameColors[i]);
    }
    return strip;
}

void Enter(QWidget& w) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&w, &enter);
}

void Leave(QWidget& w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
}

// Disabled wins over pressed, and pressed over hover. A pressed button stays pressed with the
// mouse outside, and hover needs both the mouse inside and the hover flag.
TEST(ImageButtonTest, FrameChoiceFollowsStateInOrder) {
    struct Row {
        bool enabled, pressed, inside, hover;
        int frame;
    } rows[] = {
        {false, true, true, true, kFrameDisabled}, {true, true, true, true, kFramePressed},
        {true, false, true, true, kFrameHover},    {true, false, true, false, kFrameNormal},
        {true, false, false, true, kFrameNormal},  {true, true, false, false, kFramePressed},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(PickImageFrame(r.enabled, r.pressed, r.inside, r.hover), r.frame)
            << r.enabled << r.pressed << r.inside << r.hover;
    }
}

TEST(ImageButtonTest, StripOf120PixelsGivesFramesOf30WithHoverAnd40Without) {
    ImageButton button;
    // The hover flag sets the number of frames and the strip's width is divided by it: 120 / 4 =
    // 30, and 120 / 3 = 40 below. The second call on the same button must replace both values.
    button.SetStrip(QPixmap(120, 20), true);
    EXPECT_EQ(button.FrameCount(), 4);
    EXPECT_EQ(button.FrameSize(), QSize(30, 20));
    button.SetStrip(QPixmap(120, 20), false);
    EXPECT_EQ(button.FrameCount(), 3);
    EXPECT_EQ(button.FrameSize(), QSize(40, 20));
}

TEST(ImageButtonTest, PaintsTheFrameOfEachStateAndHoverOnlyWhenEnabledForIt) {
    ImageButton button;
    button.SetStrip(ColourStrip(4, {30, 20}), true);
    button.resize(30, 20);
    button.show();
    // The pixel (15, 10) is the middle of the 30x20 frame, well away from its edges.
    EXPECT_EQ(PixelAt(Painted(button), 15, 10), Rgb(Qt::red));

    Enter(button);
    EXPECT_TRUE(button.MouseInside());
    EXPECT_EQ(PixelAt(Painted(button), 15, 10), Rgb(Qt::yellow));
    Leave(button);
    EXPECT_FALSE(button.MouseInside());
    EXPECT_EQ(PixelAt(Painted(button), 15, 10), Rgb(Qt::red));

    // No enter event comes first; the press alone must select the pressed frame.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button.CurrentFrame(), kFramePressed);
    EXPECT_EQ(PixelAt(Painted(button), 15, 10), Rgb(Qt::green));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // Normal and hover are both accepted here, as the mouse events may have marked the mouse as
    // inside.
    EXPECT_NE(button.CurrentFrame(), kFramePressed);

    button.setEnabled(false);
    // Even with the mouse over it a disabled button shows blue, not the yellow of hover.
    Enter(button);
    EXPECT_EQ(PixelAt(Painted(button), 15, 10), Rgb(Qt::blue));

    // Without hover the strip has three frames and the mouse changes nothing.
    ImageButton plain;
    plain.SetStrip(ColourStrip(3, {40, 20}), false);
    plain.resize(40, 20);
    plain.show();
    Enter(plain);
    EXPECT_EQ(PixelAt(Painted(plain), 20, 10), Rgb(Qt::red));
}

TEST(ImageButtonTest, FirstMouseMoveMarksTheMouseInside) {
    ImageButton button;
    button.SetStrip(ColourStrip(4, {30, 20}), true);
    button.resize(30, 20);
    button.show();
    // Sent straight to the button with no button held, so it arrives whatever the mouse tracking
    // setting. No enter event is sent: the move alone must mark the mouse as inside.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &move);
    EXPECT_TRUE(button.MouseInside());
    EXPECT_EQ(button.CurrentFrame(), kFrameHover);
}

TEST(ImageButtonTest, ArtworkStripsHaveTheirFrameSizes) {
    struct Row {
        int art;
        QSize frame;
    } rows[] = {
        {156, {70, 33}}, {157, {109, 66}}, {159, {109, 66}}, {160, {109, 30}}, {163, {85, 27}}};
    for (const Row& r : rows) {
        ImageButton button;
        EXPECT_TRUE(button.SetBitmap(r.art, true, 0x123456)) << r.art;
        EXPECT_EQ(button.FrameSize(), r.frame) << r.art;
        // The hint is the size of one frame, not of the whole strip, so a layout gives the button
        // its natural size.
        EXPECT_EQ(button.sizeHint(), r.frame) << r.art;
    }
    ImageButton missing;
    // An unknown picture number is reported by the return value.
    EXPECT_FALSE(missing.SetBitmap(9999, true));
}

TEST(ImageButtonTest, ArtworkFaceCoversAButtonOfAnotherSize) {
    // The top button is 85x27 on most screens and 85x32 on the automatic one.
    ImageButton button;
    button.SetBitmap(163, true);
    button.setFixedSize(85, 32);
    button.show();
    const QImage image = Painted(button);
    EXPECT_EQ(image.size(), QSize(85, 32));
    // The face's edge runs along the bottom of the larger button too.
    EXPECT_LT(qGray(image.pixel(42, 30)), 200);
    EXPECT_GT(qAlpha(image.pixel(42, 16)), 0);
}

TEST(ImageButtonTest, CaptionIsPaintedOverTheFaceAndNamesTheButton) {
    // The same picture and size as the captioned button below, so a difference between the two
    // images comes from the caption.
    ImageButton bare;
    bare.SetBitmap(160, true);
    bare.setFixedSize(109, 30);
    bare.show();
    const QImage without = Painted(bare);

    ImageButton button;
    button.SetBitmap(160, true);
    button.setFixedSize(109, 30);
    button.setObjectName(QStringLiteral("1014"));
    button.SetCaption(QString::fromUtf8("終了"));
    button.show();
    EXPECT_EQ(button.accessibleName(), QString::fromUtf8("終了"));
    EXPECT_EQ(button.text(), QString::fromUtf8("終了"));
    EXPECT_NE(Painted(button), without);
}

TEST(ImageButtonTest, TwoPictureModeDrawsNothingWhileDisabled) {
    ImageButton button;
    EXPECT_TRUE(button.SetBitmaps(163, 156));
    button.resize(85, 27);
    button.show();
    const auto on_magenta = [&button] {
        QPixmap canvas(85, 27);
        // A colour the pictures are not expected to hold, so a pixel left unpainted can be
        // recognised.
        canvas.fill(Qt::magenta);
        // DrawChildren without DrawWindowBackground keeps the widget's own background off the
        // canvas; otherwise it would cover the magenta even when the button draws nothing.
        button.render(&canvas, {}, {}, QWidget::DrawChildren);
        return canvas.toImage().pixel(40, 13) & 0xFFFFFF;
    };
    EXPECT_NE(on_magenta(), Rgb(Qt::magenta));
    button.setEnabled(false);
    EXPECT_EQ(on_magenta(), Rgb(Qt::magenta));
}

}  // namespace
}  // namespace hxr::transfer
