// The launcher as the user meets it: its controls, and its buttons driven with the mouse to every
// screen and back through their Top buttons.
#include <gtest/gtest.h>

#include <QLabel>

#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer {
namespace {

using LauncherTest = test::ShellTest;
using test::kTopButtonId;

TEST_F(LauncherTest, EveryControlAtItsPlaceWithItsFace) {
    MakeShell();
    // Controls are looked up by screen index and control id; the launcher is screen 0.
    struct Row {
        int id;
        QRect at;
        int frames_of;  // picture strip width per frame (4 frames with hover)
    } buttons[] = {{1000, {548, 222, 70, 33}, 70},
                   {1003, {660, 108, 109, 66}, 109},
                   {1011, {660, 292, 109, 66}, 109},
                   {1014, {660, 402, 109, 30}, 109}};
    for (const Row& r : buttons) {
        auto* b = Control<ImageButton>(0, r.id);
        ASSERT_NE(b, nullptr) << r.id;
        EXPECT_EQ(b->geometry(), r.at) << r.id;
        EXPECT_EQ(b->FrameCount(), 4) << r.id;
        // One frame is as wide as the button itself, 70 for button 1000 and 109 for the others, so
        // a strip cut into the wrong number of frames fails here.
        EXPECT_EQ(b->FrameSize().width(), r.frames_of) << r.id;
        const QString caption = TextId(QStringLiteral("D130.%1").arg(r.id).toUtf8().constData());
        EXPECT_EQ(b->text(), caption) << r.id;
        // simplified() turns line breaks and runs of blanks into single blanks, so a caption
        // spread over lines is announced as one line of text.
        EXPECT_EQ(b->accessibleName(), caption.simplified()) << r.id;
    }
    auto* title = Control<QLabel>(0, 1087);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry(), QRect(510, 0, 273, 32));
    EXPECT_EQ(title->pixmap().size(), QSize(273, 32));

    auto* caption = Control<ColorLabel>(0, 1009);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->geometry(), QRect(200, 87, 184, 18));
    EXPECT_EQ(caption->text(), TextId("D130.1009"));
    EXPECT_TRUE(caption->font().bold());
    EXPECT_EQ(caption->font().pointSize(), ScreenPointSize(1300));
    EXPECT_EQ(caption->BackgroundColor(), kLauncherBackground);
    EXPECT_EQ(caption->TextColor(), kBlack);
    EXPECT_EQ(caption->FrameKind(), ColorLabel::kNoFrame);

    auto* status = Control<ColorLabel>(0, 1004);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->geometry(), QRect(200, 108, 418, 108));
    EXPECT_EQ(status->font().pointSize(), ScreenPointSize(1304));
    EXPECT_EQ(status->FrameKind(), ColorLabel::kRectangle);
    // The status box takes its accessible name from the caption label 1009, not from its own text,
    // which changes with the communication state.
    EXPECT_EQ(status->accessibleName(), TextId("D130.1009"));
    // Idle: 6007, normal weight, on white.
    EXPECT_EQ(status->text(), Text(6007));
    EXPECT_FALSE(status->font().bold());
    EXPECT_EQ(status->BackgroundColor(), kWhite);
}

TEST_F(LauncherTest, EveryScreenHasItsTopButtonAtItsPlace) {
    MakeShell();
    // Screens 4 and 5 share dialog 135, hence the same caption id and the same button height of
    // 32, where the other screens have 27.
    const struct {
        int screen;
        int dialog;
        QRect at;
    } rows[] = {{1, 131, {690, 3, 85, 27}}, {2, 133, {690, 3, 85, 27}}, {3, 134, {690, 3, 85, 27}},
                {4, 135, {690, 3, 85, 32}}, {5, 135, {690, 3, 85, 32}}, {6, 177, {690, 3, 85, 27}}};
    for (const auto& r : rows) {
        auto* top = Control<ImageButton>(r.screen, kTopButtonId);
        ASSERT_NE(top, nullptr) << r.screen;
        EXPECT_EQ(top->geometry(), r.at) << r.screen;
        EXPECT_EQ(top->FrameCount(), 4) << r.screen;
        EXPECT_EQ(top->FrameSize().width(), 85) << r.screen;
        EXPECT_EQ(top->text(),
                  TextId(QStringLiteral("D%1.1050").arg(r.dialog).toUtf8().constData()))
            << r.screen;
        // The check above compares with the text table and would also pass if the table held a
        // wrong caption. The literal pins the wording itself.
        EXPECT_EQ(top->text(), QStringLiteral("トップへ")) << r.screen;
    }
}

// Without communication each button switches at once, without a question, and logs its line;
// every screen's Top leads back.
TEST_F(LauncherTest, ToEachScreenAndBackWithoutAQuestion) {
    MakeShell();
    struct Row {
        int button;
        int screen;
        int log_text;
    } rows[] = {{1000, 3, 9044}, {1003, 1, 9047}, {1011, 2, 9049}};
    for (const Row& r : rows) {
        Click(Control(0, r.button));
        EXPECT_EQ(frame().CurrentScreen(), r.screen) << r.button;
        EXPECT_EQ(view().ScreenIndex(), r.screen) << r.button;
        // Logged gives the number of times the line was written, so 1 also rules out a click that
        // is handled twice.
        EXPECT_EQ(Logged(r.log_text), 1) << r.button;
        // Going back is part of the test and also sets up the next row, whose button sits on the
        // launcher.
        Click(Control(r.screen, kTopButtonId));
        EXPECT_EQ(frame().CurrentScreen(), 0) << r.button;
    }
    // No control of the launcher leads to the automatic screens and the log view; their Top
    // buttons lead back all the same.
    for (int screen : {4, 5, 6}) {
        view().ShowScreen(screen);
        // Without this check the one after the click could pass on a screen that had never left 0.
        ASSERT_EQ(frame().CurrentScreen(), screen);
        Click(Control(screen, kTopButtonId));
        EXPECT_EQ(frame().CurrentScreen(), 0) << screen;
    }
    // Checked once at the end, so it covers all the switches above, in both directions.
    EXPECT_TRUE(boxes().Shown().empty());
}

TEST_F(LauncherTest, ExitLogsAndTheWindowCloses) {
    MakeShell();
    Click(Control(0, CLauncherScreen::kExitButton));
    // The log line is there as soon as the click returns, but the window may close later, so the
    // next check waits for it.
    EXPECT_EQ(Logged(9050), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame().isVisible(); }, test::kWaitMs));
}

TEST_F(LauncherTest, ExitLogsAlsoWhenTheWindowRefusesToClose) {
    MakeShell();
    // A modified document makes closing ask whether to save. The answer is queued before the click
    // because the box can open while the click is still being handled.
    doc().SetModified(true);
    boxes().Expect(kIdCancel, Text(7001));  // the save question: stay
    Click(Control(0, CLauncherScreen::kExitButton));
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes().Pending() == 0; }, test::kWaitMs));
    // The box being answered does not yet show that the window stays. Letting outstanding work
    // finish first catches a window that would close a moment later.
    Settle();
    EXPECT_TRUE(frame().isVisible());
    // The line is written when exit is requested, not when it succeeds, so the refused close does
    // not take it back.
    EXPECT_EQ(Logged(9050), 1);
}

TEST_F(LauncherTest, ALockedLauncherTakesNoClick) {
    MakeShell();
    doc().data().listen.disable_close_on_listening = 1;
    // Sets the lock directly, without listening, so the test needs no port. Both the screen and
    // the log are checked afterwards, because a click that got through would leave its line even
    // if the switch failed.
    view().SetCloseLock(true);
    Click(Control(0, 1003));
    EXPECT_EQ(frame().CurrentScreen(), 0);
    EXPECT_EQ(Logged(9047), 0);
}

}  // namespace
}  // namespace hxr::transfer
