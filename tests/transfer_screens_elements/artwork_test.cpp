// The pictures, the screens' bases, fonts and texts by id.
#include "transfer/screens/elements/artwork.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/bitmap_screen.h"
#include "transfer/screens/elements/coloring_screen.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/help_box.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer_screens_elements/element_test_support.h"

namespace hxr::transfer {
namespace {

using test::Painted;
using test::PixelAt;
using test::Rgb;

// The size is asked for twice, through ArtSize and from the pixmap itself, since the two must
// agree. A number without a picture gives an empty size and a null pixmap.
TEST(ArtworkTest, EveryPictureHasItsSize) {
    struct Row {
        int number;
        QSize size;
    } rows[] = {{196, {800, 560}}, {178, {273, 32}}, {156, {280, 33}}, {157, {436, 66}},
                {159, {436, 66}},  {160, {436, 30}}, {163, {340, 27}}, {128, {256, 256}}};
    for (const Row& r : rows) {
        EXPECT_EQ(ArtSize(r.number), r.size) << r.number;
        const QPixmap pixmap = ArtPixmap(r.number);
        EXPECT_EQ(pixmap.size(), r.size) << r.number;
    }
    EXPECT_TRUE(ArtSize(4242).isEmpty());
    EXPECT_TRUE(ArtPixmap(4242).isNull());
}

// The six numbers must resolve to resources other than that of 196 and yet share its size, 800 by
// 560.
TEST(ArtworkTest, EveryScreenHasItsOwnBackgroundOfTheViewsSize) {
    // System settings, manual, listen, the two automatic settings, the log view.
    for (int n : {150, 152, 153, 154, 155, 175}) {
        EXPECT_NE(ArtResource(n), ArtResource(196)) << n;
        EXPECT_EQ(ArtSize(n), ArtSize(196)) << n;
    }
    EXPECT_EQ(ArtSize(196), QSize(800, 560));
    EXPECT_EQ(ArtSize(169), QSize(436, 30));
}

TEST(ArtworkTest, IconFrom16To256Pixels) {
    const QIcon icon = ArtIcon(128);
    for (int side : {16, 32, 48, 256}) {
        const QImage image = icon.pixmap(side, side).toImage();
        // QIcon may hand out a smaller pixmap than requested but not a larger one, so an exact
        // match at 256 needs a source of that size.
        EXPECT_EQ(image.size(), QSize(side, side));
        EXPECT_GT(qAlpha(image.pixel(side / 2, side / 2)), 200) << side;  // drawn, not empty
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side;                  // rounded corner
    }
}

// The picture covers pixels 0 to 9 of a 30 by 30 screen: (9, 9) is its last pixel, and (20, 20)
// lies beyond it, where the fill must show.
TEST(ScreenBaseTest, BitmapScreenDrawsThePictureAtTheCornerOverItsFill) {
    QPixmap picture(10, 10);
    picture.fill(Qt::red);
    BitmapScreen screen;
    screen.SetFillColor(kScreenBackground);
    screen.SetBackgroundPixmap(picture);
    screen.resize(30, 30);
    screen.show();
    const QImage image = Painted(screen);
    EXPECT_EQ(PixelAt(image, 0, 0), Rgb(Qt::red));
    EXPECT_EQ(PixelAt(image, 9, 9), Rgb(Qt::red));
    EXPECT_EQ(PixelAt(image, 20, 20), Rgb(FromColorRef(kScreenBackground)));

    // The variant that takes a number reports whether there is such a picture, so callers can tell
    // a wrong number from a loaded one.
    BitmapScreen launcher;
    EXPECT_TRUE(launcher.SetBackgroundBitmap(196));
    EXPECT_EQ(launcher.BitmapSize(), QSize(800, 560));
    EXPECT_FALSE(launcher.SetBackgroundBitmap(4242));
}

TEST(ScreenBaseTest, ColoringScreenFillsWithItsOwnersColour) {
    ColoringScreen page;
    EXPECT_EQ(page.BackgroundColor(), kScreenBackground);
    page.SetBackgroundColor(0xFEF0E7);
    page.resize(20, 20);
    page.show();
    // The lowest byte is red: 0xFEF0E7 holds blue FE, green F0 and red E7, so QColor takes the
    // bytes in reverse.
    EXPECT_EQ(PixelAt(Painted(page), 10, 10), Rgb(QColor(0xE7, 0xF0, 0xFE)));
}

TEST(ScreenBaseTest, HelpBoxIsReadOnlyOnWhite) {
    HelpBox help;
    EXPECT_EQ(help.objectName(), QStringLiteral("1043"));
    EXPECT_TRUE(help.isReadOnly());
    EXPECT_EQ(help.frameShape(), QFrame::NoFrame);
    help.resize(100, 40);
    help.show();
    // The box holds no text, so this point shows its bare background.
    EXPECT_EQ(PixelAt(Painted(help), 50, 30), Rgb(Qt::white));
}

TEST(ControlIdTest, ObjectNameIsTheIdAndTheAccessibleNameTheCaption) {
    QWidget w;
    SetControlId(&w, 1009, QString::fromUtf8("現在の状況"));
    EXPECT_EQ(w.objectName(), QStringLiteral("1009"));
    EXPECT_EQ(w.accessibleName(), QString::fromUtf8("現在の状況"));
    EXPECT_EQ(ApplicationTitle(), QString::fromUtf8("HX-Rシリーズ データ転送ソフト"));
}

TEST(ControlIdTest, AControlsCaptionIsItsDialogsText) {
    EXPECT_EQ(DialogText(130, 1009), TextId("D130.1009"));
    // Needed beside the comparison above: with the text missing, both lookups could return the
    // same fallback starting with # and still agree.
    EXPECT_FALSE(DialogText(130, 1009).startsWith(u'#'));
    EXPECT_EQ(DialogText(1, 2), QStringLiteral("#D1.2"));  // none: the id shows
}

// A number is looked up under its decimal digits. For an id without a text, TextId answers # and
// the id, while CatalogueText answers an empty string that a caller can test for.
TEST(TextIdTest, StringIdsAndNumbersReadTheSameCatalogue) {
    EXPECT_EQ(TextId("61268"), Text(61268));
    EXPECT_EQ(TextId("D1.2"), QStringLiteral("#D1.2"));
    EXPECT_TRUE(CatalogueText("D1.2").isEmpty());
}

TEST(ScreenFontsTest, FacesAndPointSizesFromTheCatalogue) {
    EXPECT_EQ(Text(kProportionalFaceText), QString::fromUtf8("ＭＳ Ｐゴシック"));
    EXPECT_EQ(Text(kFixedFaceText), QString::fromUtf8("ＭＳ ゴシック"));
    // The sizes are themselves catalogue texts read as numbers. Where a text is no number, the
    // second argument comes back, as the 7 for 61268 shows.
    const struct {
        int text, points;
    } sizes[] = {{1300, 9}, {1301, 16}, {1302, 12}, {1303, 11}, {1304, 16}};
    for (const auto& s : sizes) EXPECT_EQ(ScreenPointSize(s.text), s.points) << s.text;
    EXPECT_EQ(ScreenPointSize(61268, 7), 7);  // not a number

    // QFont keeps substitutions for the whole process. Chinese goes in first to give the Japanese
    // call something to replace: if that call merely appended, wenquanyi micro hei would still be
    // in front.
    InstallFontSubstitutions(ScreenLanguage::kChinese);
    // Qt keeps substitutes in lower case.
    EXPECT_EQ(QFont::substitutes(Text(kProportionalFaceText)).front(),
              QStringLiteral("wenquanyi micro hei"));
    InstallFontSubstitutions(ScreenLanguage::kJapanese);
    const QStringList proportional = QFont::substitutes(Text(kProportionalFaceText));
    // front() and back() need a non-empty list, so the test stops here otherwise.
    ASSERT_FALSE(proportional.isEmpty());
    EXPECT_EQ(proportional.front(), QStringLiteral("ipapgothic"));
    EXPECT_EQ(proportional.back(), QStringLiteral("dejavu sans"));
    EXPECT_EQ(QFont::substitutes(Text(kFixedFaceText)).front(), QStringLiteral("ipagothic"));
    // Both numbers are text ids, not values: 1304 stands for 16 points.
    const QFont font = ScreenFont(kProportionalFaceText, 1304, true);
    EXPECT_EQ(font.pointSize(), 16);
    EXPECT_TRUE(font.bold());
}

}  // namespace
}  // namespace hxr::transfer
