// The look of one painted tab by its state.
#include "transfer/screens/auto/painted_tabs.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "transfer/screens/elements/colorref.h"

namespace hxr::transfer {
namespace {

// Checks how PaintedTabLook turns the selected, focused and enabled flags into a tab's look.
// Selection alone picks the fill, the enabled flag alone the text colour, and focus adds the focus
// rectangle; the sunken edge needs selection and focus together. A disabled tab with focus has no
// row.
TEST(PaintedTabsTest, FillTextFocusAndEdgeFollowTheTabState) {
    const QPalette palette = QApplication::palette();
    const QColor face = FromColorRef(0xE6E6E6);
    // Colour values here hold blue in the high byte and red in the low one, so red and green are
    // 0xE6 - 0x28 = 0xBE and blue is 0xE6 - 0x26 = 0xC0.
    const QColor darker = QColor(0xBE, 0xBE, 0xC0);  // 0xE6E6E6 less 0x262828
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor grey = palette.color(QPalette::Disabled, QPalette::WindowText);
    struct Row {
        bool selected, focused, enabled;
        QColor fill, text;
        bool focus_rect, sunken;
    } rows[] = {
        {true, false, true, face, text, false, false},
        {false, false, true, darker, text, false, false},
        {true, true, true, face, text, true, true},
        {false, true, true, darker, text, true, false},
        {true, false, false, face, grey, false, false},
        {false, false, false, darker, grey, false, false},
    };
    for (const Row& r : rows) {
        const TabLook look = PaintedTabLook(r.selected, r.focused, r.enabled, palette);
        const std::string row =
            std::to_string(r.selected) + std::to_string(r.focused) + std::to_string(r.enabled);
        EXPECT_EQ(look.fill, r.fill) << row;
        EXPECT_EQ(look.text, r.text) << row;
        EXPECT_EQ(look.focus_rect, r.focus_rect) << row;
        EXPECT_EQ(look.sunken, r.sunken) << row;
    }
}

}  // namespace
}  // namespace hxr::transfer
